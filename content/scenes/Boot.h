#pragma once

// The first scene: holds the application object, which lives for the whole run.
void RegisterBootScene();

inline constexpr const char* BootSceneName = "Boot";
