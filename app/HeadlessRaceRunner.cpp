/*
 * Drives one race from set-up to report without a window. Start builds the engine, the scene, the
 * driver and the listeners; Step advances a frame and samples the car; Report sums up; Run chains
 * them and saves the sound. While the race runs, event handlers and Step write into _report, and
 * Report adds the figures that are read from the checkpoint manager and the clocks. Step returns
 * false at once if Start has not got as far as finding the manager and the car.
 */
#include "app/HeadlessRaceRunner.h"
#include "app/EngineSystems.h"
#include "app/HeadlessRaceFeatures.h"
#include "app/RaceOnline.h"
#include "app/RaceSelection.h"

#include "content/scenes/RaceScene.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/Builder.h"
#include "game/core/common/MontaroApp.h"
#include "game/models/application/Race.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "game/race/TrackCenterLine.h"
#include "game/race/autopilot/DriverInputs.h"
#include "game/race/autopilot/InputScript.h"
#include "game/race/autopilot/RaceAutopilot.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/math/Random.h"
#include "runtime/physics/Rigidbody.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace
{
using namespace Montaro::Models;

// 3600 frames, a minute of simulated time at the default 1/60 s. It turns a scene that never
// completes into an error instead of an endless loop.
constexpr int64_t MaxBuildFrames = 60 * 60;

// Looks the ghost up afresh on each call, so no pointer is kept across frames. Null means the
// scene has no entry, the entry has no controller yet or there is no ghost, and callers must
// check.
PersonalBestGhost* PersonalBest()
{
    const auto* entry = Runtime::SceneManager::FindObjectOfType<GhostsBuilderEntry>();
    return entry && entry->Controller() ? entry->Controller()->PersonalBest.get() : nullptr;
}

// The run's record comes a second of game time after the finish: the race runs on until then,
// the same number of frames every time. The file itself is then written off the frame; the runner
// waits for it without stepping, so a slow disk changes no figure of the race.
bool PersonalBestAwaitingRecord()
{
    PersonalBestGhost* best = PersonalBest();
    if (!best)
        return false;
    // Asked before WaitForSave because the record needs game time to pass, and blocking here would
    // stop the frames that make it pass.
    if (best->AwaitingRecord())
        return true;
    best->WaitForSave();
    return false;
}
} // namespace

// Counts the player's crossings as the checkpoint manager judged them: its handler runs first (it
// subscribed when the level was built), so an unchanged expected index means a refused crossing.
class HeadlessRaceRunner::CrossingCounter
{
public:
    // Make it only after the scene is built, or its handlers would run before the manager's and
    // see the index not yet moved.
    CrossingCounter(CheckPointsManager& manager, HeadlessRaceReport& report)
        : _manager(manager), _report(report)
    {
        _expected = manager.nextTriggerID;
        for (const Runtime::Ref<CheckPointTrigger>& trigger : manager.Triggers())
        {
            if (trigger)
                _subscriptions.push_back(trigger->OnTriggerEnterEvent.SubscribeScoped(
                    [this](CheckPointTrigger&, Runtime::Collider& other)
                    {
                        if (!other.CompareTag("Player"))
                            return;
                        // With 3 expected, crossing trigger 3 moves the manager to 4, which
                        // differs and counts. Crossing trigger 5 next leaves it at 4, so that one
                        // is counted as wrong.
                        if (_manager.nextTriggerID != _expected)
                            ++_report.Checkpoints;
                        else
                            ++_report.WrongCheckpoints;
                        _expected = _manager.nextTriggerID;
                    }));
        }
    }

private:
    CheckPointsManager& _manager;
    HeadlessRaceReport& _report;
    int _expected = 0;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};

HeadlessRaceRunner::HeadlessRaceRunner(Options options) : _options(std::move(options)) {}

HeadlessRaceRunner::~HeadlessRaceRunner()
{
    // The driver's devices and the counter's subscriptions go before the scene they refer to.
    _counter.reset();
    _features.reset();
    _online.reset();
    _startSubscription.Reset();
    _engine.reset();
}

Runtime::Result<void> HeadlessRaceRunner::Start()
{
    using Fail = Runtime::Result<void>;
    _wallStart = std::chrono::steady_clock::now();
    std::shared_ptr<const InputScript> script;
    // Loaded before the engine exists, so an unreadable input file fails quickly and leaves
    // nothing to take down.
    if (_options.Driver == DriverKind::InputFile)
    {
        Runtime::Result<InputScript> loaded = InputScript::Load(_options.InputFile);
        if (!loaded)
            return Fail::Fail(_options.InputFile.string() + ": " + loaded.Error());
        script = std::make_shared<const InputScript>(std::move(loaded).Value());
    }
    // Seeded before the engine and the scene are made, so that whatever they draw from the global
    // source while being built also follows from the seed.
    Runtime::Random::Global() = Runtime::Random(_options.Seed);
    _engine = std::make_unique<Runtime::Engine>(Runtime::EngineOptions{
        .headless = true, .frameTime = _options.FrameTime, .updateVisuals = _options.UpdateVisuals});
    EngineSystems::Add(*_engine, EngineSystems::Devices::None, {},
                       _options.AudioOut.empty() ? Runtime::AudioSystem::Output::Silent
                                                 : Runtime::AudioSystem::Output::Capture);
    if (Runtime::Result<void> selected = RaceSelection::Select(_options); !selected)
        return selected;
    if (!_options.Server.empty())
    {
        // Signing in comes before the scene is loaded, so a refused sign-in ends the start without
        // building a race.
        _online = std::make_unique<RaceOnline>();
        if (Runtime::Result<void> signedIn = _online->SignIn(_options.Server); !signedIn)
            return signedIn;
    }
    // Read after RaceSelection::Select has set the selected race; the name serves only the error
    // message below.
    const std::string map = MontaroApp::Instance()->Get<Application::Race>("SelectedRace")->Map;

    if (!Runtime::SceneManager::LoadScene(RaceSceneName))
        return Fail::Fail("the race scene is not registered");
    Hollowpine::Core::Common::Builder* builder = nullptr;
    for (int64_t frame = 0; frame < MaxBuildFrames; ++frame)
    {
        _engine->Step();
        // Looked up again after each step, so a builder that appears in a later frame is still
        // found.
        builder = Runtime::SceneManager::FindObjectOfType<Hollowpine::Core::Common::Builder>();
        if (builder && builder->Initialized())
            break;
    }
    if (!builder || !builder->Initialized())
        return Fail::Fail("the race scene of race " + std::to_string(_options.RaceId) + " (" + map +
                          ") did not finish building");

    const std::shared_ptr<IOCContainer>& container = builder->GetIOCContainer();
    if (!container->Contains<Race>() || !container->Contains<CheckPointsManager>() ||
        !container->Contains<Runtime::Transform>("Player"))
        return Fail::Fail("the race scene has no race, checkpoints or player car");
    _race = container->GetShared<Race>();
    CheckPointsManager* manager = container->Get<CheckPointsManager>();
    Runtime::Transform* car = container->Get<Runtime::Transform>("Player");
    // The body is optional. Without one Step takes the speed as 0, which leaves TopSpeed at 0 and
    // lets any move over 6 m count as a reset.
    if (container->Contains<Runtime::Rigidbody>("Player"))
        _body = container->Get<Runtime::Rigidbody>("Player");
    auto* line = Runtime::SceneManager::FindObjectOfType<TrackCenterLine>();
    if (!_race || !manager || !car || !line)
        return Fail::Fail("the race scene lacks its race, checkpoints, car or centre line");
    _manager = manager;
    _car = car;
    if (_online)
        _online->Watch(*_race);

    _counter = std::make_unique<CrossingCounter>(*manager, _report);
    _features = std::make_unique<HeadlessRaceFeatures>(car->GetGameObject(), _report);
    auto inputs = std::make_shared<DriverInputs>();
    Runtime::GameObject& driverObject = car->GetGameObject().GetScene().CreateGameObject("Driver");
    // DriverKind::Nobody matches neither branch: the driver object stays empty and nothing feeds
    // the inputs.
    if (_options.Driver == DriverKind::Autopilot)
    {
        RaceAutopilot::Tuning tuning;
        tuning.TopSpeed *= _options.Pace;
        driverObject.AddComponent<RaceAutopilot>(*car, *line, inputs, tuning);
    }
    else if (_options.Driver == DriverKind::InputFile)
    {
        auto* player = &driverObject.AddComponent<InputScriptPlayer>(script, inputs);
        // The script begins with the race, not with the scene. The player belongs to the scene, so
        // the destructor drops this subscription before the engine.
        _startSubscription = _race->OnStarted.SubscribeScoped([player] { player->Begin(); });
    }
    // The runner can be neither copied nor moved, so the captured pointer holds for as long as the
    // runner lives.
    _race->OnStarted.Subscribe([this] { _raceStarted = true; });

    // A three-lap race gets 30 + 240 * 3 = 750 s. Step compares this with the engine's clock, not
    // with the time since the race started.
    _limit = _options.TimeLimit > 0.0 ? _options.TimeLimit : 30.0 + 240.0 * manager->GetLapCount();
    // Without this the first Step would measure the distance from the origin and could count a
    // reset that never happened.
    _last = car->Position();
    _report.StartSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    return Fail::Ok();
}

bool HeadlessRaceRunner::Step()
{
    CheckPointsManager* manager = _manager.Get();
    // On-line, the race goes on after the finish until the run's upload is answered; and until the
    // run is offered as the personal best.
    const bool uploading = (_online && _online->Waiting()) ||
                           (manager && manager->IsRaceFinished() && PersonalBestAwaitingRecord());
    // Checked before the frame runs, so a race that is over or out of time gets no further frame.
    if (!_engine || !manager || (manager->IsRaceFinished() && !uploading) || !_car ||
        Runtime::Time::SecondsAsDouble() >= _limit)
        return false;
    if (!_engine->Step())
        return false;
    // Frames run only to wait leave TopSpeed and Resets as they were, whatever the car does after
    // the finish.
    if (uploading)
        return true;
    const Runtime::Vector3 position = _car->Position();
    const float speed = _body ? _body->Velocity().Magnitude() : 0.0f;
    // From m/s to km/h: 50 m/s gives 180.
    _report.TopSpeed = std::max(_report.TopSpeed, speed * 3.6f);
    // A put-back shows as a jump no motion explains.
    const float moved = (position - _last).Magnitude();
    // At 50 m/s and 1/60 s a frame explains 0.83 m and three times that is 2.5 m, so the 6 m floor
    // decides; the speed term takes over above 120 m/s. The larger of the two speeds is used
    // because a put-back may stop the car within the same frame.
    if (moved > 6.0f && moved > 3.0f * std::max(_lastSpeed, speed) * static_cast<float>(_options.FrameTime))
        ++_report.Resets;
    _last = position;
    _lastSpeed = speed;
    // Asked again because the finish may have fallen in this very frame, after `uploading` was
    // worked out.
    return !manager->IsRaceFinished() || (_online && _online->Waiting()) || PersonalBestAwaitingRecord();
}

HeadlessRaceReport HeadlessRaceRunner::Report() const
{
    // Works on a copy, so it can be called at any point and more than once without ghosts piling
    // up in _report.
    HeadlessRaceReport report = _report;
    if (const CheckPointsManager* manager = _manager.Get())
    {
        report.Finished = manager->IsRaceFinished();
        report.RaceTime = manager->GetRaceTime();
        // Only completed laps are reported: with lap at 2 and three entries, the first two are
        // taken. A negative lap is raised to 0 first, since the cast would make it a huge count.
        const size_t laps =
            std::min<size_t>(manager->lapTimes.size(), static_cast<size_t>(std::max(manager->lap, 0)));
        report.LapTimes.assign(manager->lapTimes.begin(),
                               manager->lapTimes.begin() + static_cast<std::ptrdiff_t>(laps));
    }
    if (_online && _race)
        _online->Fill(report, *_race);
    // Added after Fill so that the personal best follows the downloaded ghosts.
    if (const PersonalBestGhost* best = PersonalBest(); best && best->Raced())
        report.Ghosts.push_back({PersonalBestGhost::GhostName, best->RacedTime()});
    report.SimulatedSeconds = Runtime::Time::SecondsAsDouble();
    report.Frames = _engine ? _engine->FramesRun() : 0;
    report.WallClockSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    return report;
}

Runtime::Result<HeadlessRaceReport> HeadlessRaceRunner::Run(const Options& options)
{
    HeadlessRaceRunner race(options);
    // Only set-up errors and a failed sound file make Run fail; passing the time limit does not.
    if (Runtime::Result<void> started = race.Start(); !started)
        return Runtime::Result<HeadlessRaceReport>::Fail(started.Error());
    while (race.Step())
    {
    }
    // Written while `race` is alive, because its engine owns the captured sound. If this fails,
    // the caller gets the error in place of the report.
    if (!options.AudioOut.empty())
        if (Runtime::Result<void> written = race.WriteAudio(options.AudioOut); !written)
            return Runtime::Result<HeadlessRaceReport>::Fail(written.Error());
    return Runtime::Result<HeadlessRaceReport>::Ok(race.Report());
}

Runtime::Result<void> HeadlessRaceRunner::WriteAudio(const std::filesystem::path& path) const
{
    Runtime::AudioSystem* audio = _engine ? _engine->GetSystem<Runtime::AudioSystem>() : nullptr;
    // Goes by what the audio system is really doing and not by the option, so a silent run gives
    // an error here.
    if (!audio || audio->ActualOutput() != Runtime::AudioSystem::Output::Capture)
        return Runtime::Result<void>::Fail("the race's sound was not captured");
    return audio->WriteCapture(path);
}
