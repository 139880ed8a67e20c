/*
 * Shows the viewer above a race that keeps running. Open switches off the components that would
 * draw over it or take its input and lists them in the shared ReplaySession; Close unloads the
 * viewer and switches that same list back on. The session's TrackScene must be set before Open,
 * since it decides which scene stays visible.
 */
#include "game/replay/ReplayOverlay.h"

#include "game/core/ui/FocusManager.h"
#include "game/ghosts/GhostShaderPlayerCarPosition.h"
#include "game/replay/ReplaySession.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

namespace
{
template <class T>
void HideAll(Runtime::GameObject& go, std::vector<Runtime::Ref<Runtime::Component>>& hidden)
{
    for (T* component : go.GetComponents<T>())
        if (component->Enabled())
        {
            component->SetEnabled(false);
            hidden.emplace_back(*component);
        }
}
} // namespace

bool ReplayOverlay::Open(std::string_view viewerScene)
{
    ReplaySession& session = ReplaySession::Current();
    session.Hidden.clear();
    session.OverScene = true;
    const Runtime::Scene* kept = &Runtime::SceneManager::DontDestroyOnLoadScene();
    for (size_t i = 0; i < Runtime::SceneManager::SceneCount(); ++i)
    {
        Runtime::Scene& scene = Runtime::SceneManager::GetSceneAt(i);
        if (&scene == kept || scene.Name() == session.TrackScene || scene.Name() == viewerScene)
            continue;
        scene.ForEachGameObject(
            [&](Runtime::GameObject& go)
            {
                HideAll<Runtime::Renderer>(go, session.Hidden); // meshes, particles, trails, canvases
                HideAll<Runtime::Camera>(go, session.Hidden);
                HideAll<GhostShaderPlayerCarPosition>(go, session.Hidden);
                HideAll<Hollowpine::Core::UI::FocusManager>(go, session.Hidden);
                return true;
            });
    }
    // If the viewer cannot be loaded, Close undoes the hiding at once, so the race is not left
    // invisible.
    if (Runtime::SceneManager::LoadScene(viewerScene, Runtime::LoadSceneMode::Additive))
        return true;
    Close(viewerScene);
    return false;
}

void ReplayOverlay::Close(std::string_view viewerScene)
{
    ReplaySession& session = ReplaySession::Current();
    // Open also calls this after a failed load, when there may be no viewer scene to unload.
    if (Runtime::SceneManager::GetSceneByName(viewerScene))
        Runtime::SceneManager::UnloadScene(viewerScene);
    for (const Runtime::Ref<Runtime::Component>& component : session.Hidden)
        if (Runtime::Component* c = component.Get())
            c->SetEnabled(true);
    session.Hidden.clear();
    session.OverScene = false;
}
