#include "game/interface/windows/GamePauseWindowPresenter.h"

#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"

void GamePauseWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    GamePauseWindowView* view = GetView();
    if (!view)
        return;
    _resume = view->OnResumeClicked.SubscribeScoped([this] { CloseWindow(); });
    _reset =
        view->OnResetClicked.SubscribeScoped([this] { Runtime::SceneManager::LoadScene(_gameLoadScene); });
    _menu = view->OnBackToMenuClicked.SubscribeScoped([this]
                                                      { Runtime::SceneManager::LoadScene(_menuLoadScene); });
    // The options window opens over this one once the race scene has one.
    _settings = view->OnSettingsClicked.SubscribeScoped(
        [] { Runtime::Log::Warning("The options window is not part of the race scene yet"); });
}

void GamePauseWindowPresenter::Deinitialize()
{
    _reset.Reset();
    _resume.Reset();
    _menu.Reset();
    _settings.Reset();
    WindowPresenter::Deinitialize();
}
