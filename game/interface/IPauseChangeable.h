#pragma once

// A window that stops game time while it has focus (the pause window, the options window).
class IPauseChangeable
{
public:
    virtual ~IPauseChangeable() = default;
    virtual bool GamePaused() const = 0;
};
