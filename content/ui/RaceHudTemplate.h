#pragma once

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime
class GamePauseWindowPresenter;

// How the race shows the nitro fuel: the display's 2D gauge, or bottles floating by the car. Stored
// under NitroDisplayKey (0 the gauge, 1 the bottles); the gauge when unset or unknown.
enum class NitroDisplay
{
    Gauge = 0,
    Bottles = 1,
};
inline constexpr const char* NitroDisplayKey = "NITRO_DISPLAY"; // the options' "Nitro as bottles" switch
NitroDisplay StoredNitroDisplay();

// The race display on its own canvas under parent: timer and laps, countdown, lap title, speed,
// nitro gauge (unless the bottles show the fuel) and multiplier, driving-points combo, the minimap,
// the pause and layout buttons and the two on-screen control layouts (steering on the left or on
// the right).
Runtime::GameObject& RaceHudTemplate(Runtime::Scene& scene, Runtime::Transform& parent,
                                     GamePauseWindowPresenter& pauseWindow,
                                     NitroDisplay nitro = StoredNitroDisplay());

// The 3D nitro bottles under parent, following lockedTo (the car's visible body), with their own
// nitro presenter for the car's assembly to inject and initialise.
Runtime::GameObject& NitroBottlesTemplate(Runtime::Scene& scene, Runtime::Transform& parent,
                                          Runtime::Transform& lockedTo);

// The minimap's window, in reference units, and its map units per metre.
inline constexpr float RaceHudMinimapSize = 320.0f;
inline constexpr float RaceHudMinimapScale = 1.0f;

inline constexpr int RaceHudInputLayouts = 2;
