/*
 * Fills the shared replay session with recorded runs and a track, and builds the viewer scene that
 * shows them. The runs come from the race just driven, from one row of the results, or from ghost
 * record files. The first two open the viewer over the race once the session is filled; the file
 * path just prepares the session for a viewer that is the program's first scene. The scene builder
 * reads from the session whether it lies over another scene, and that decides what Back does and
 * whether the menu registry has to be set up.
 */
#include "content/scenes/ReplayScene.h"

#include "content/scenes/MenuRegistry.h"
#include "content/scenes/Track_Scenes.h"
#include "content/templates/GhostCarTemplate.h"
#include "content/tracks/TrackData.h"
#include "content/ui/ReplayTemplate.h"
#include "game/ghosts/GhostShaderPlayerCarPosition.h"
#include "game/interface/windows/LeaderboardEntryData.h"
#include "game/models/application/Race.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/replay/ReplayCamera.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayGhostDownload.h"
#include "game/replay/ReplayOverlay.h"
#include "game/replay/ReplayPresenter.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayTimeline.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"

#include <algorithm>
#include <limits>

using namespace Runtime;

namespace
{
const Color SkyColor(0.52f, 0.72f, 0.93f, 1.0f);

void BuildReplay(Scene& scene)
{
    // Read once and copied into the Back handler below, so a later change to the session does not
    // alter what Back does in this viewer.
    const bool overScene = ReplaySession::Current().OverScene;
    if (!overScene)
        EnsureMenuRegistry(scene);

    GameObject& eye = scene.CreateGameObject("ReplayCameraRig");
    // The main camera while the viewer is up: the ghosts' name badges turn to it.
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(900.0f);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(SkyColor);
    ReplayCamera& rig = eye.AddComponent<ReplayCamera>();

    ReplayView& view = ReplayTemplate(scene, camera, eye);
    GameObject& root = scene.CreateGameObject("ReplayViewer");
    auto carTemplate = [scene =
                            Ref<Scene>(scene)](Vector3 position, Quaternion rotation,
                                               const Montaro::Models::Application::CarData*) -> GameObject&
    { return GhostCarTemplate(*scene, position, rotation); };
    // Over a race, Back closes just the overlay and the race scene stays; as the first scene there
    // is nothing to return to, so the program ends.
    auto back = [overScene]
    {
        if (overScene)
            ReplayOverlay::Close(ReplaySceneName);
        else
            Engine::Quit();
    };
    root.AddComponent<ReplayPresenter>().SetUp(view, rig, carTemplate, back);
    // Ghost cars and their badges fade near the player's car; the viewer has none near any of them.
    GameObject& nobody = scene.CreateGameObject("ReplayNoPlayerCar");
    nobody.GetTransform().SetPosition({0.0f, -100000.0f, 0.0f});
    root.AddComponent<GhostShaderPlayerCarPosition>().SetPlayerCar(nobody.GetTransform());
}

// Mean squared distance, across the ground, from the frames to the nearest point of a centre line.
float Misfit(const TrackData& track, const std::vector<GhostMovementFrame>& frames)
{
    // A track without points gets the worst possible score, which the strict comparison in
    // PrepareReplayFiles can never pick.
    if (track.Points.empty())
        return std::numeric_limits<float>::max();
    // Thins long runs: 6400 frames give a step of 100 and 64 samples, while 100 frames give a step
    // of 1 and all are used. The lower limit of 1 matters for runs under 64 frames, where the
    // division gives 0 and the loop would never move on.
    const size_t step = std::max<size_t>(1, frames.size() / 64);
    float sum = 0.0f;
    size_t count = 0;
    for (size_t i = 0; i < frames.size(); i += step, ++count)
    {
        float nearest = std::numeric_limits<float>::max();
        for (const TrackData::ControlPoint& p : track.Points)
        {
            // Height is left out, so a car in the air still matches the line below it. Squared
            // distances are enough for comparing: offsets of 3 and 4 count as 25.
            const float dx = frames[i].Position.x - p.X;
            const float dz = frames[i].Position.z - p.Z;
            nearest = std::min(nearest, dx * dx + dz * dz);
        }
        sum += nearest;
    }
    // A run without frames has no samples; the largest float stands for "no match" and avoids a
    // division by zero.
    return count ? sum / static_cast<float>(count) : std::numeric_limits<float>::max();
}
} // namespace

namespace
{
// Returns 0 when the row has no driver or the driver has no user; HasReplayOf treats 0 as nobody.
uint64_t UserIdOf(const LeaderboardEntryData& entry)
{
    return entry.Driver && entry.Driver->User ? entry.Driver->User->Id : 0;
}

// Copies the selected race's map and variant into the session. Without a selected race both are
// reset, so nothing of an earlier replay's track stays behind.
void UseRaceTrack(ReplaySession& session)
{
    const std::shared_ptr<Montaro::Models::Application::Race> race =
        Montaro::Models::Application::SelectedRace::SelectedRaceData();
    session.TrackScene = race ? race->Map : std::string();
    session.TrackVariant = race ? race->TrackVariant : 0;
}
} // namespace

void RegisterReplayScene()
{
    // The viewer brings its track in itself, also in a program that registers no race.
    if (!TrackSceneNames().empty() && !SceneManager::IsRegistered(TrackSceneNames().front()))
        RegisterTrackScenes();
    SceneManager::Register(ReplaySceneName, BuildReplay);
}

// Rebuilds the session's runs from scratch: the player's record first, marked as the player's own,
// then the ghosts that have at least one frame. When nothing is found the session is left without
// runs and the viewer stays closed.
bool OpenReplayOfRace()
{
    ReplaySession& session = ReplaySession::Current();
    session.Runs.clear();
    if (auto* ghosts = SceneManager::FindObjectOfType<GhostsBuilderEntry>())
    {
        if (const std::optional<GhostRecordFileData>& mine = ghosts->PlayerRecord())
            session.Runs.push_back({*mine, nullptr, true});
        if (ghosts->Controller())
            for (const GhostManager::RecordedGhost& ghost : ghosts->Controller()->RecordedGhosts())
                if (!ghost.Data.Frames.empty())
                    session.Runs.push_back({ghost.Data, ghost.Track ? ghost.Track->User : nullptr, false});
    }
    if (session.Runs.empty())
    {
        Log::Warning("Nothing of this race is recorded yet to replay");
        return false;
    }
    UseRaceTrack(session);
    return ReplayOverlay::Open(ReplaySceneName);
}

// Decides whether a row can be replayed without starting a download. A row other than the player's
// needs a user id that matches a recorded ghost with frames.
bool HasReplayOf(const LeaderboardEntryData& entry)
{
    const auto* ghosts = SceneManager::FindObjectOfType<GhostsBuilderEntry>();
    if (ghosts == nullptr)
        return false;
    // The player's run is always recorded; it is handed over a second after the finish, when the
    // race list is already filled.
    if (entry.IsHighlighted)
        return true;
    const uint64_t user = UserIdOf(entry);
    if (user == 0 || !ghosts->Controller())
        return false;
    for (const GhostManager::RecordedGhost& ghost : ghosts->Controller()->RecordedGhosts())
        if (ghost.Track && ghost.Track->User && ghost.Track->User->Id == user && !ghost.Data.Frames.empty())
            return true;
    return false;
}

// The player's own row is opened at once from the local record. For another driver the viewer is
// opened from the download's callback, so the session is not touched until a run has arrived.
void OpenReplayOfDriver(const LeaderboardEntryData& entry)
{
    const auto* ghosts = SceneManager::FindObjectOfType<GhostsBuilderEntry>();
    if (ghosts == nullptr)
        return;
    ReplaySession& session = ReplaySession::Current();
    if (entry.IsHighlighted)
    {
        // HasReplayOf already answers yes for this row while the record is still on its way, so
        // its absence is a normal case here.
        if (!ghosts->PlayerRecord())
        {
            Log::Warning("The run is still being recorded: replay it in a moment");
            return;
        }
        session.Runs = {{*ghosts->PlayerRecord(), entry.Driver ? entry.Driver->User : nullptr, true}};
        UseRaceTrack(session);
        ReplayOverlay::Open(ReplaySceneName);
        return;
    }
    const std::shared_ptr<Montaro::Models::Application::Race> race =
        Montaro::Models::Application::SelectedRace::SelectedRaceData();
    const std::shared_ptr<Montaro::Models::Application::Tournament> tournament =
        Montaro::Models::Application::SelectedTournament::SelectedTournamentData();
    // A missing race or tournament is sent as 0.
    ReplayGhostDownload::Fetch(UserIdOf(entry), race ? race->ID : 0, race ? race->TrackVariant : 0,
                               tournament ? tournament->Id : 0,
                               [](std::optional<ReplayRun> run)
                               {
                                   // The answer may come after the race has gone, or the viewer is up.
                                   if (!run || !SceneManager::FindObjectOfType<GhostsBuilderEntry>() ||
                                       SceneManager::GetSceneByName(ReplaySceneName))
                                       return;
                                   // The session and the selected race are looked up when the
                                   // answer arrives; nothing is captured at the time of the
                                   // request.
                                   ReplaySession& now = ReplaySession::Current();
                                   now.Runs = {std::move(*run)};
                                   UseRaceTrack(now);
                                   ReplayOverlay::Open(ReplaySceneName);
                               });
}

// Reads the files, guesses the track from the first run and then sets the session for a viewer
// that stands alone. Fails on a wrong number of files or on the first one that cannot be read.
Result<void> PrepareReplayFiles(const std::vector<std::filesystem::path>& paths)
{
    if (paths.empty() || paths.size() > ReplayTimeline::MaxRuns)
        return Result<void>::Fail("--replay takes one to " + std::to_string(ReplayTimeline::MaxRuns) +
                                  " ghost record files");
    // The runs are gathered here and moved into the session at the very end, so a file that fails
    // to read leaves the session as it was.
    std::vector<ReplayRun> runs;
    for (const std::filesystem::path& path : paths)
    {
        Result<GhostRecordFileData> record = ReplayFile::Read(path);
        if (!record)
            return Result<void>::Fail(record.Error());
        // The last value is worked out before the run is added, so it is true for the first file
        // and false for the others: the first run is the one followed.
        runs.push_back({std::move(record).Value(), nullptr, runs.empty()});
    }
    // A record does not name its track: take the track whose centre line the run follows.
    std::string best;
    // Starting at the largest float with a strict comparison means the first real score wins and a
    // tie keeps the earlier track. If the first run has no frames, no track wins and the name
    // stays empty.
    float bestMisfit = std::numeric_limits<float>::max();
    for (const std::string& name : TrackSceneNames())
        if (const std::shared_ptr<const TrackData> track = TrackDataForScene(name))
            if (const float misfit = Misfit(*track, runs.front().Record.Frames); misfit < bestMisfit)
            {
                bestMisfit = misfit;
                best = name;
            }
    ReplaySession& session = ReplaySession::Current();
    session.Runs = std::move(runs);
    session.TrackScene = best;
    session.TrackVariant = 0;
    // Makes the builder set up the menu registry and makes Back end the program.
    session.OverScene = false;
    session.Hidden.clear();
    return Result<void>::Ok();
}
