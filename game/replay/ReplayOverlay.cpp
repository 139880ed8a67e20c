#include "game/replay/ReplayOverlay.h"

#include "game/replay/ReplaySession.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"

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
        for (Runtime::GameObject* root : scene.RootGameObjects())
            if (root->ActiveSelf())
                session.Hidden.emplace_back(*root);
    }
    for (const Runtime::Ref<Runtime::GameObject>& root : session.Hidden)
        root->SetActive(false);
    if (Runtime::SceneManager::LoadScene(viewerScene, Runtime::LoadSceneMode::Additive))
        return true;
    Close(viewerScene);
    return false;
}

void ReplayOverlay::Close(std::string_view viewerScene)
{
    ReplaySession& session = ReplaySession::Current();
    if (Runtime::SceneManager::GetSceneByName(viewerScene))
        Runtime::SceneManager::UnloadScene(viewerScene);
    for (const Runtime::Ref<Runtime::GameObject>& root : session.Hidden)
        if (Runtime::GameObject* go = root.Get())
            go->SetActive(true);
    session.Hidden.clear();
    session.OverScene = false;
}
