/*
 * Registers a builder for the boot scene under its name; the objects are made when that builder
 * runs with a scene. It sets up the application object, the music players and the car picture
 * system, then a consent gate that leads on to one of two scenes.
 */
#include "content/scenes/Boot.h"

#include "content/audio/GameAudio.h"
#include "content/scenes/CarRenderScene.h"
#include "content/scenes/StartupScreens.h"
#include "game/core/common/MontaroApp.h"
#include "game/startup/GDPR.h"
#include "game/startup/LoadScene.h"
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

                                        // The consent gate: the consent screen until it is given once.
                                        Runtime::GameObject& gateObject =
                                            scene.CreateGameObject("ConsentGate");
                                        // Two components of the same type sit on one object, so
                                        // looking one up by type could not tell them apart. The
                                        // references are kept and handed to the gate directly.
                                        LoadScene& consent = gateObject.AddComponent<LoadScene>();
                                        consent._level = ConsentSceneName;
                                        LoadScene& loader = gateObject.AddComponent<LoadScene>();
                                        loader._level = LoaderSceneName;
                                        GDPR& gate = gateObject.AddComponent<GDPR>();
                                        // The gate stores plain pointers; both targets sit on its
                                        // own object, so they are there as long as it is.
                                        gate._GDPRScene = &consent;
                                        gate._otherScene = &loader;
                                        gate._loadSceneOnStart = true;
                                    });
}
