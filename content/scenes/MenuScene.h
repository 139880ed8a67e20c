#pragma once

// The menu between races: main menu, header, garage, options, welcome and close-app windows.
void RegisterMenuScene();

inline constexpr const char* MenuSceneName = "Menu";
