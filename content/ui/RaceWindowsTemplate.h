#pragma once

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime
class GamePauseWindowPresenter;
class LeaderboardWindowPresenter;
class LeaderboardWindowView;

// The window manager of the race and its windows: pause (also what the back key opens), options
// (from the pause window) and results.
struct RaceWindows
{
    Runtime::GameObject* Manager = nullptr;
    GamePauseWindowPresenter* Pause = nullptr;
    LeaderboardWindowPresenter* Results = nullptr;
    // The results window's tab strip (a TabsController; each TabItem shows its own content) and its
    // row of buttons, where further sections and actions of that window go.
    Runtime::GameObject* ResultsTabs = nullptr;
    Runtime::GameObject* ResultsActions = nullptr;
    // The results window's view, whose replay event the race scene follows.
    LeaderboardWindowView* ResultsView = nullptr;
};
RaceWindows RaceWindowsTemplate(Runtime::Scene& scene, Runtime::Transform& parent, const char* menuScene,
                                const char* raceScene);
