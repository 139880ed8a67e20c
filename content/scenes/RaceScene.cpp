#include "content/scenes/RaceScene.h"

#include "content/audio/GameAudio.h"
#include "content/scenes/RaceInterface.h"
#include "content/scenes/Track_Scenes.h"
#include "content/templates/CameraRigTemplate.h"
#include "content/templates/CarSplashTemplate.h"
#include "content/templates/GhostCarTemplate.h"
#include "content/templates/PlayerCarTemplate.h"
#include "content/ui/LoadingScreenTemplate.h"
#include "content/ui/RaceHudTemplate.h"
#include "game/audio/RaceMusicController.h"
#include "game/core/common/Builder.h"
#include "game/ghosts/GhostCarController.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/startup/CameraBuilderEntry.h"
#include "game/startup/GameGUIBuilderEntry.h"
#include "game/startup/GameMusicBuilderEntry.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "game/startup/LevelBuilderEntry.h"
#include "game/startup/MinimapBuilderEntry.h"
#include "game/startup/PlayerCarBuilderEntry.h"
#include "game/startup/RaceBuilderEntry.h"
#include "game/startup/SettingsBuilderEntry.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/graphics/CarMinimapSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/ui/Image.h"

#include <vector>

namespace
{
template <class T, class... Args>
T& Step(Runtime::Scene& scene, Runtime::GameObject& parent,
        std::vector<Runtime::Ref<Runtime::Component>>& steps, const char* name, Args&&... args)
{
    Runtime::GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    T& step = go.AddComponent<T>(std::forward<Args>(args)...);
    steps.emplace_back(&step);
    return step;
}

// The player-car template with the race's own module and its minimap source on it, for as long as
// the template does not carry them itself, the spray it throws up in water and, when they show the
// fuel, the nitro bottles by its body. Its look comes from the selected car once the car is assembled.
Runtime::GameObject& RaceCar(Runtime::Vector3 position, Runtime::Quaternion rotation)
{
    Runtime::GameObject& car = PlayerCarTemplate(position, rotation);
    if (!car.GetComponent<CarCheckpointsModule>())
        car.AddComponent<CarCheckpointsModule>();
    if (!car.GetComponent<CarMinimapSource>())
        car.AddComponent<CarMinimapSource>();
    if (StoredNitroDisplay() == NitroDisplay::Bottles)
    {
        auto* gimbal = car.GetComponentInChildren<CarInverseGimbal>(true);
        NitroBottlesTemplate(car.GetScene(), car.GetTransform(),
                             gimbal ? gimbal->GetTransform() : car.GetTransform());
    }
    CarSplashTemplate(car);
    GameAudio::AddCarSounds(car);
    return car;
}

// The ghost-car template with its playback module, for as long as the template does not carry one.
// The ghost manager gives it the recorded car's look.
Runtime::GameObject& GhostCar(Runtime::Vector3 position, Runtime::Quaternion rotation,
                              const Montaro::Models::Application::CarData*)
{
    Runtime::GameObject& car = GhostCarTemplate(position, rotation);
    if (!car.GetComponent<GhostCarController>())
        car.AddComponent<GhostCarController>();
    return car;
}

// The personal best stands out from the other ghosts: its name plate is gold.
void PersonalBestLook(Runtime::GameObject& car)
{
    for (Runtime::UI::Image* image : car.GetComponentsInChildren<Runtime::UI::Image>(true))
        if (image->GetGameObject().Name() == "Panel")
            image->SetColor({0.85f, 0.62f, 0.1f, 0.85f});
}

void BuildRaceScene(Runtime::Scene& scene)
{
    Runtime::GameObject& root = scene.CreateGameObject("RaceBuilder");
    std::vector<Runtime::Ref<Runtime::Component>> steps;
    steps.reserve(16);
    auto& level = Step<LevelBuilderEntry>(scene, root, steps, "LevelBuilderEntry");
    auto& race = Step<RaceBuilderEntry>(scene, root, steps, "RaceBuilderEntry");
    auto& car = Step<PlayerCarBuilderEntry>(scene, root, steps, "PlayerCarBuilderEntry",
                                            PlayerCarBuilderEntry::CarTemplate(RaceCar));
    Step<GhostsBuilderEntry>(scene, root, steps, "GhostsBuilderEntry",
                             GhostManager::GhostCarTemplate(GhostCar))
        .SetPersonalBestLook(PersonalBestLook);
    Step<CameraBuilderEntry>(scene, root, steps, "CameraBuilderEntry",
                             std::vector<CameraBuilderEntry::CameraTemplate>{CameraRigTemplate});
    Step<MinimapBuilderEntry>(scene, root, steps, "MinimapBuilderEntry");
    Step<SettingsBuilderEntry>(scene, root, steps, "SettingsBuilderEntry");
    GameAudio::EnsurePlayers();
    Step<GameMusicBuilderEntry>(
        scene, root, steps, "GameMusicBuilderEntry",
        std::vector<std::string>(std::begin(GameAudio::RaceTracks), std::end(GameAudio::RaceTracks)),
        GameMusicBuilderEntry::AssetLoader(GameAudio::Music), std::make_shared<RaceMusicController>());
    Step<GameGUIBuilderEntry>(scene, root, steps, "GameGUIBuilderEntry", RaceInterfaceSceneName,
                              RaceHudInputLayouts);

    auto& builder = root.AddComponent<Hollowpine::Core::Common::Builder>(std::move(steps), true);
    // The loading screen covers the track and the cars while they are made.
    LoadingScreen loading = LoadingScreenTemplate(scene, &builder, {{0.0f, "Loading the race"}});
    builder.OnBuilded.Subscribe(
        [level = Runtime::Ref<LevelBuilderEntry>(level), race = Runtime::Ref<RaceBuilderEntry>(race),
         car = Runtime::Ref<PlayerCarBuilderEntry>(car),
         loading = Runtime::Ref<Runtime::GameObject>(loading.Root)]
        {
            if (loading)
                loading->SetActive(false);
            if (level)
                level->DelayedInitialization();
            if (race)
                race->StartCoundown();
            if (car)
                car->Play();
        });
}
} // namespace

void RegisterRaceScenes()
{
    RegisterTrackScenes();
    RegisterRaceInterfaceScene();
    Runtime::SceneManager::Register(RaceSceneName, BuildRaceScene);
}
