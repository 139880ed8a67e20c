#include "game/startup/LoadScene.h"

#include "runtime/core/SceneManager.h"

void LoadScene::Load()
{
    // An unknown name is logged by the scene manager and changes nothing.
    Runtime::SceneManager::LoadScene(_level, Runtime::LoadSceneMode::Single);
}

void LoadScene::Start()
{
    if (_loadOnStart)
        Load();
}
