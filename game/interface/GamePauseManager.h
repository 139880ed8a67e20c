#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "game/core/ui/WindowManager.h"
#include "runtime/core/Event.h"
#include "runtime/core/Routine.h"

// Stops game time while the focused window pauses the game, and lets it run otherwise. The race
// clock and every wait in game time stop with it.
class GamePauseManager : public Hollowpine::Core::Architecture::SingletonComponent<GamePauseManager>
{
public:
    static void PauseGame();
    static void ResumeGame();

    void Start() override;
    void OnDestroy() override;

private:
    Runtime::Routine Subscribe(bool waitOneFrame);
    void OnWindowOpened(const Hollowpine::Core::UI::WindowManager::WindowEventArgs& args);
    void OnWindowClosed();
    static void Apply(const Hollowpine::Core::UI::IWindowView* window);

    Runtime::ScopedSubscription _opened;
    Runtime::ScopedSubscription _closed;
};
