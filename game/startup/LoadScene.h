#pragma once

#include "runtime/core/Component.h"

#include <string>

// Switches to another scene by name: every screen's way to move on (menu, race, loader).
class LoadScene : public Runtime::Component
{
public:
    // The scene to switch to.
    std::string _level;
    bool _loadOnStart = false;

    // Replaces the current scenes with _level, single mode, at once.
    void Load();

protected:
    void Start() override;
};
