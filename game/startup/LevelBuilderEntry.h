#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/core/common/IProgressable.h"
#include "game/race/CheckPointsManager.h"
#include "game/startup/ILevelBuilderEntry.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
struct Race;
}

// The race scene's first step: loads the selected race's track sub-scene additively, selects its
// layout, and registers the race record, the tournament, the checkpoint manager, the first spawn
// point ("Spawnpoint") and the minimap centre ("MinimapCenter").
class LevelBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry,
                          public Hollowpine::Core::Common::IProgressable,
                          public ILevelBuilderEntry
{
public:
    static constexpr const char* NoSwitcherMessage = "TrackVariantsSwitcher does not exist!";

    void Initialize() override;
    void Deinitialize() override;
    // Late set-up of the track's own objects that need the race and the car: the interface's lap
    // title and countdown presenters and the confetti triggers, once those exist.
    void DelayedInitialization();
    // The region behaviours of a race: what each kind of track region does to a car.
    static void UseRaceRegionBehaviours();

    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    const std::vector<Runtime::Ref<Runtime::Transform>>& Spawnpoints() const override { return _spawnpoints; }
    CheckPointsManager* GetCheckPointsManager() const { return _checkPointsManager.Get(); }
    const std::string& SceneName() const { return _sceneName; }

private:
    Runtime::Routine Load(std::shared_ptr<Montaro::Models::Application::Race> race);

    float _progress = 0.0f;
    std::string _sceneName;
    int _trackVariant = 0;
    Runtime::Ref<CheckPointsManager> _checkPointsManager;
    std::vector<Runtime::Ref<Runtime::Transform>> _spawnpoints;
};
