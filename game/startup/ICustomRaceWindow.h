#pragma once

// The custom-race window as the deep-link handler opens it: the menu registers its custom-race
// presenter under this type in the menu scene's container.
class ICustomRaceWindow
{
public:
    virtual ~ICustomRaceWindow() = default;
    virtual void OpenWindow() = 0;
};
