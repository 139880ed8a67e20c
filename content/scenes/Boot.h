#pragma once

// The first scene: holds the application object, which lives for the whole run, and the consent gate
// (on to "Consent" until the player accepted once, then "Loader").
void RegisterBootScene();

inline constexpr const char* BootSceneName = "Boot";
