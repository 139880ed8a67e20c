/*
 * Ties the pause window's buttons to their actions while the presenter is initialised. Initialize
 * subscribes to the view's click events and Deinitialize drops those subscriptions.
 */
#include "game/interface/windows/GamePauseWindowPresenter.h"

#include "game/core/ui/WindowManager.h"
#include "game/menus/OptionsWindowView.h"
#include "runtime/core/SceneManager.h"

void GamePauseWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    GamePauseWindowView* view = GetView();
    if (!view)
        return;
    _resume = view->OnResumeClicked.SubscribeScoped([this] { CloseWindow(); });
    // The scene name is read when the click comes, so SetScenes may also run after Initialize.
    _reset =
        view->OnResetClicked.SubscribeScoped([this] { Runtime::SceneManager::LoadScene(_gameLoadScene); });
    _menu = view->OnBackToMenuClicked.SubscribeScoped([this]
                                                      { Runtime::SceneManager::LoadScene(_menuLoadScene); });
    // Over this window; closing it brings this one back, still paused.
    _settings = view->OnSettingsClicked.SubscribeScoped(
        []
        {
            if (auto* manager = Hollowpine::Core::UI::WindowManager::Instance())
                manager->OpenWindow<OptionsWindowView>();
        });
}

// Handlers that capture this are dropped before the base class is torn down.
void GamePauseWindowPresenter::Deinitialize()
{
    _reset.Reset();
    _resume.Reset();
    _menu.Reset();
    _settings.Reset();
    WindowPresenter::Deinitialize();
}
