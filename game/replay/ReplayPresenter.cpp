/*
 * Runs the replay viewer, from building the cars to driving them along a shared timeline. Start
 * launches Build, which loads the track if needed, makes a ghost car per run, creates the timeline
 * and then binds the view's controls. From then on Update advances the timeline and Show copies
 * its poses to the cars and its state to the view. The controls only change the timeline, the
 * camera or the followed car, and the next Show displays the result.
 */
#include "game/replay/ReplayPresenter.h"

#include "game/models/application/RecordedTrack.h"
#include "game/models/application/UserProfile.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "game/replay/ReplayCamera.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayView.h"
#include "game/startup/LevelBuilderEntry.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/ui/EventSystem.h"

using Montaro::Models::Application::RecordedTrack;
using Montaro::Models::Application::UserProfile;

// Call this before Build gets to work: it copies _carTemplate into the GhostManager, and Bind
// subscribes just once to whatever view is set by then.
void ReplayPresenter::SetUp(ReplayView& view, ReplayCamera& camera, CarTemplate carTemplate,
                            std::function<void()> back)
{
    _view = view;
    _camera = camera;
    _carTemplate = std::move(carTemplate);
    _back = std::move(back);
}

void ReplayPresenter::Start()
{
    StartRoutine(Build());
}

Runtime::Routine ReplayPresenter::Build()
{
    const ReplaySession& session = ReplaySession::Current();
    const std::string track = session.TrackScene;
    // A track scene that is already loaded, as when the viewer opens over a race, is used as it
    // stands, and its variant is left alone.
    if (!track.empty() && Runtime::SceneManager::GetSceneByName(track) == nullptr)
    {
        // The track's regions are built as in a race; no car here ever enters one.
        LevelBuilderEntry::UseRaceRegionBehaviours();
        // Without its track (logged by the scene manager) the runs still show, in the open.
        if (std::shared_ptr<Runtime::AsyncOperation> load =
                Runtime::SceneManager::LoadSceneAsync(track, Runtime::LoadSceneMode::Additive))
        {
            while (!load->IsDone())
                co_await Runtime::NextFrame();
            load->SetAllowSceneActivation(true);
            // The search below can only find a switcher the new scene has already created, so a
            // frame passes first.
            co_await Runtime::NextFrame();
            if (auto* switcher = Runtime::SceneManager::FindObjectOfType<TrackVariantsSwitcher>())
                switcher->SetVariant(session.TrackVariant);
        }
    }

    _ghosts = std::make_unique<GhostManager>(*this, _carTemplate);
    std::vector<std::vector<GhostMovementFrame>> frames;
    // Runs past the timeline's limit are dropped. Cars, names and frame lists are filled in step,
    // so one index means the same run in all three and in the timeline.
    const size_t count = std::min(session.Runs.size(), ReplayTimeline::MaxRuns);
    frames.reserve(count);
    _cars.reserve(count);
    _names.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const ReplayRun& run = session.Runs[i];
        auto recorded = std::make_shared<RecordedTrack>();
        // A run without a profile is shown under the racer name in its record; this relies on a
        // new RecordedTrack coming with a User.
        if (run.User)
            recorded->User = run.User;
        else
            recorded->User->SetUsername(run.Record.RacerName);
        std::shared_ptr<DriverData> driver = GhostManager::MakeDriver({recorded, run.Record});
        Runtime::GameObject* car =
            run.Record.Frames.empty() ? nullptr : _ghosts->CreateGhost(*driver, run.Record);
        // A run without a car still takes a slot, as an empty reference; skipping it would shift
        // the later cars against their names and poses.
        _cars.push_back(car ? Runtime::Ref<Runtime::Transform>(car->GetTransform())
                            : Runtime::Ref<Runtime::Transform>());
        _names.push_back(run.IsPlayer ? recorded->User->Username() + " (you)" : recorded->User->Username());
        frames.push_back(run.Record.Frames);
        // If several runs are marked as the player's, the last one is followed.
        if (run.IsPlayer)
            _followed = i;
    }
    _timeline = std::make_unique<ReplayTimeline>(std::move(frames));
    if (_timeline->Duration() <= 0.0f)
        Runtime::Log::Warning("The replay has no recorded movement to show");
    // Binding must wait for the timeline, because the handlers use it without checking that it
    // exists.
    Bind();
    Follow(_followed);
    if (ReplayView* view = _view.Get())
        view->ShowDuration(_timeline->Duration());
    // Puts the cars at their first poses before listeners hear that the replay is ready.
    Show();
    OnReady.Raise();
}

void ReplayPresenter::Bind()
{
    ReplayView* view = _view.Get();
    if (view == nullptr)
        return;
    // The handlers hold a reference instead of a bare pointer, so one that fires after this
    // presenter is gone finds null and does nothing.
    Runtime::Ref<ReplayPresenter> self(*this);
    _subscriptions.reserve(8);
    _subscriptions.push_back(view->OnPlayClicked.SubscribeScoped(
        [self]
        {
            if (ReplayPresenter* p = self.Get())
                p->_timeline->TogglePlay();
        }));
    _subscriptions.push_back(view->OnTimeBarMoved.SubscribeScoped(
        [self](float value)
        {
            if (ReplayPresenter* p = self.Get())
                p->_timeline->SeekNormalized(value);
        }));
    _subscriptions.push_back(view->OnSpeedChosen.SubscribeScoped(
        [self](size_t index)
        {
            if (ReplayPresenter* p = self.Get())
                p->_timeline->SetSpeedIndex(index);
        }));
    _subscriptions.push_back(view->OnCameraClicked.SubscribeScoped(
        [self]
        {
            if (ReplayPresenter* p = self.Get())
                if (ReplayCamera* camera = p->_camera.Get())
                    camera->ToggleMode();
        }));
    _subscriptions.push_back(view->OnNextCarClicked.SubscribeScoped(
        [self]
        {
            if (ReplayPresenter* p = self.Get())
                p->FollowNext();
        }));
    _subscriptions.push_back(view->OnBackClicked.SubscribeScoped(
        [self]
        {
            if (ReplayPresenter* p = self.Get())
                p->Back();
        }));
    if (Runtime::UI::EventSystem* events = Runtime::UI::EventSystem::Current())
    {
        // Keys must not reach a control of the race hidden behind the viewer.
        events->SetSelectedGameObject(nullptr);
        events->SetFirstSelectedGameObject(view->FirstSelected());
        _subscriptions.push_back(events->OnCancel.SubscribeScoped(
            [self]
            {
                if (ReplayPresenter* p = self.Get())
                    p->Back();
            }));
    }
}

void ReplayPresenter::Follow(size_t run)
{
    // This also covers a replay without runs, where even index 0 is out of range.
    if (run >= _cars.size())
        return;
    _followed = run;
    // A run without a car passes null, which clears the camera's target, and the camera then stays
    // where it is.
    if (ReplayCamera* camera = _camera.Get())
        camera->SetTarget(_cars[run].Get());
    if (ReplayView* view = _view.Get())
        view->ShowFollowed(_names[run]);
}

void ReplayPresenter::FollowNext()
{
    // Tries the others in order and the current car last: with three cars and index 2 followed, it
    // tries 0, 1 and then 2. With no cars the loop is skipped, so the remainder never divides by
    // zero.
    for (size_t step = 1; step <= _cars.size(); ++step)
    {
        const size_t next = (_followed + step) % _cars.size();
        if (_cars[next])
        {
            Follow(next);
            return;
        }
    }
}

// The callback runs from a local variable and nothing is touched after it, so it may close the
// viewer and this presenter with it.
void ReplayPresenter::Back()
{
    // Once only: a second Escape in the same frame must not close what is behind the viewer.
    if (std::function<void()> back = std::exchange(_back, nullptr))
        back();
}

void ReplayPresenter::Update()
{
    // Build can spend many frames loading the track, and until it finishes there is no timeline to
    // advance.
    if (!_timeline)
        return;
    // Unscaled time keeps the replay at its own speed even if the game's time scale is slowed or
    // set to zero.
    _timeline->Advance(Runtime::Time::UnscaledDeltaTime());
    Show();
}

void ReplayPresenter::Show()
{
    for (size_t i = 0; i < _cars.size(); ++i)
    {
        Runtime::Transform* car = _cars[i].Get();
        // A car without a pose at this moment keeps its last position and rotation.
        if (car == nullptr || !_timeline->HasPose(i))
            continue;
        const ReplayTimeline::Pose pose = _timeline->PoseOf(i);
        car->SetPosition(pose.Position);
        car->SetRotation(pose.Rotation);
    }
    if (ReplayView* view = _view.Get())
    {
        view->ShowTime(_timeline->CurrentTime(), _timeline->NormalizedTime());
        view->ShowPlaying(_timeline->Playing());
        view->ShowSpeed(_timeline->SpeedIndex());
        // The mode is read back from the camera every time, so the view follows it however it was
        // changed.
        if (const ReplayCamera* camera = _camera.Get())
            view->ShowOrbit(camera->GetMode() == ReplayCamera::Mode::Orbit);
    }
}

void ReplayPresenter::OnDestroy()
{
    // The event system and the view can outlive this presenter; dropping the scoped subscriptions
    // detaches its handlers from them.
    _subscriptions.clear();
}
