#include "content/scenes/Boot.h"

#include "content/audio/GameAudio.h"
#include "content/scenes/CarRenderScene.h"
#include "game/core/common/MontaroApp.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"

void RegisterBootScene()
{
    Runtime::SceneManager::Register(BootSceneName,
                                    [](Runtime::Scene& scene)
                                    {
                                        Runtime::GameObject& app = scene.CreateGameObject("MontaroApp");
                                        app.AddComponent<MontaroApp>().DEBUG = false;
                                        // The menu track from the start, kept across scenes.
                                        GameAudio::EnsurePlayers();
                                        // The menus' car pictures; the stage loads when one is asked for.
                                        CarRenderSystemTemplate(scene);
                                    });
}
