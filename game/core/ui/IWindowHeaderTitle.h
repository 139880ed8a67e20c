#pragma once

#include <string>

// A window whose title the menu header shows.
class IWindowHeaderTitle
{
public:
    virtual ~IWindowHeaderTitle() = default;
    virtual std::string WindowHeaderTitle() const = 0;
};
