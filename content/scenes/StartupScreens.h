#pragma once

#include <string>

// The scenes between the launch and the menu: "Consent" (until the player accepts once) and
// "Loader" (sign-in against server, the design data, then "Menu").
void RegisterStartupScenes(std::string server);

inline constexpr const char* ConsentSceneName = "Consent";
inline constexpr const char* LoaderSceneName = "Loader";
