#include "game/startup/LevelBuilderEntry.h"

#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "game/vehicle/regions/FillNitroRegionBehaviour.h"
#include "game/vehicle/regions/MeasureSpeedRegionBehaviour.h"
#include "game/vehicle/regions/MultiplySpeedRegionBehaviour.h"
#include "game/vehicle/regions/RegionBehaviourFactory.h"
#include "game/vehicle/regions/TurnApexRegionBehaviour.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"

using RaceRecord = Montaro::Models::Application::Race;
using Montaro::Models::Application::Tournament;

void LevelBuilderEntry::SetProgress(float progress)
{
    _progress = progress;
    OnProgressChanged.Raise(*this, Hollowpine::Core::Common::ProgressChangedEventArgs(progress));
}

void LevelBuilderEntry::Initialize()
{
    SetProgress(0.0f);
    std::shared_ptr<RaceRecord> race = Montaro::Models::Application::SelectedRace::SelectedRaceData();
    std::shared_ptr<Tournament> tournament =
        Montaro::Models::Application::SelectedTournament::SelectedTournamentData();
    // Without a selection the container refuses the registration and the scene never completes:
    // the menus always select both before loading a race.
    Container().Set(race);
    Container().Set(tournament);
    _sceneName = race->Map;
    _trackVariant = race->TrackVariant;
    UseRaceRegionBehaviours();
    StartRoutine(Load(race));
}

void LevelBuilderEntry::UseRaceRegionBehaviours()
{
    // Speed strips in a race keep their push for a while after the strip.
    Regions::RegionBehaviourFactory::Data = Regions::RegionBehaviourFactory::Table{
        {typeid(Regions::MultiplySpeedRegion), typeid(Regions::MultiplySpeedRegionithDurationBehaviour)},
        {typeid(Regions::FillNitroRegion), typeid(Regions::FillNitroRegionBehaviour)},
        {typeid(Regions::TurnApexRegion), typeid(Regions::TurnApexRegionBehaviour)},
        {typeid(Regions::MeasureSpeedRegion), typeid(Regions::MeasureSpeedRegionBehaviour)},
    };
}

Runtime::Routine LevelBuilderEntry::Load(std::shared_ptr<RaceRecord> race)
{
    std::shared_ptr<Runtime::AsyncOperation> load =
        Runtime::SceneManager::LoadSceneAsync(_sceneName, Runtime::LoadSceneMode::Additive);
    if (!load)
        co_return; // logged by the scene manager; the race cannot be built
    while (!load->IsDone())
    {
        SetProgress(load->Progress());
        co_await Runtime::NextFrame();
    }
    co_await Runtime::NextFrame();
    load->SetAllowSceneActivation(true);
    co_await Runtime::NextFrame();

    if (auto* switcher = Runtime::SceneManager::FindObjectOfType<TrackVariantsSwitcher>())
        switcher->SetVariant(_trackVariant);
    else
        Runtime::Log::Error(NoSwitcherMessage);

    auto* manager = Runtime::SceneManager::FindObjectOfType<CheckPointsManager>();
    if (!manager)
    {
        Runtime::Log::Error("Track " + _sceneName + " has no CheckPointsManager");
        co_return;
    }
    _checkPointsManager = manager;
    Container().Set(*manager);
    manager->SetLapCount(race->Laps);

    // The race interface's countdown and lap-title presenters are registered here once they exist.

    _spawnpoints.clear();
    for (Runtime::GameObject* spawn : Runtime::SceneManager::FindGameObjectsWithTag("Spawnpoint"))
        _spawnpoints.emplace_back(spawn->GetTransform());
    if (_spawnpoints.empty())
    {
        Runtime::Log::Error("Track " + _sceneName + " has no object tagged Spawnpoint");
        co_return;
    }
    Container().Set<Runtime::Transform>(_spawnpoints.front().Get(), "Spawnpoint");
    Runtime::GameObject* minimapCenter = Runtime::SceneManager::FindWithTag("MinimapCenter");
    Container().Set<Runtime::Transform>(minimapCenter ? &minimapCenter->GetTransform() : nullptr,
                                        "MinimapCenter");
    // The confetti triggers' array is registered here once the track effects bring them.

    manager->Initialize();
    SetProgress(1.0f);
    Initialized();
}

void LevelBuilderEntry::Deinitialize()
{
    if (CheckPointsManager* manager = _checkPointsManager.Get())
        manager->Deinitialize();
    Deinitialized();
}

void LevelBuilderEntry::DelayedInitialization()
{
    // Nothing of the track needs late set-up yet: the lap-title and countdown presenters and the
    // confetti triggers are injected and initialised here when the race interface brings them.
}
