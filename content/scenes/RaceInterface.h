#pragma once

// The race interface sub-scene, loaded over the race scene by its interface step: the display, the
// on-screen controls and the pause and results windows under one object tagged "GUIRoot".
inline constexpr const char* RaceInterfaceSceneName = "RaceInterface";

void RegisterRaceInterfaceScene();
