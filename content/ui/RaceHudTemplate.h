#pragma once

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime
class GamePauseWindowPresenter;

// The race display on its own canvas under parent: timer and laps, countdown, lap title, speed,
// nitro gauge and multiplier, driving-points combo, the pause and layout buttons and the two
// on-screen control layouts (steering on the left or on the right).
Runtime::GameObject& RaceHudTemplate(Runtime::Scene& scene, Runtime::Transform& parent,
                                     GamePauseWindowPresenter& pauseWindow);

inline constexpr int RaceHudInputLayouts = 2;
