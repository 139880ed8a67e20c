#pragma once

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime
class GamePauseWindowPresenter;
class LeaderboardWindowView;

// The window manager of the race and its two windows, pause and results; the pause window is also
// what the back key opens.
struct RaceWindows
{
    Runtime::GameObject* Manager = nullptr;
    GamePauseWindowPresenter* Pause = nullptr;
    LeaderboardWindowView* Results = nullptr;
};
RaceWindows RaceWindowsTemplate(Runtime::Scene& scene, Runtime::Transform& parent, const char* menuScene,
                                const char* raceScene);
