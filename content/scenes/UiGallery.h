#pragma once

// A scene for the people who make the game's screens: every widget of the interface toolkit on one
// screen, each with a visible effect a script can check (montaro --scene UiGallery [--drive FILE]).
void RegisterUiGalleryScene();

inline constexpr const char* UiGallerySceneName = "UiGallery";
