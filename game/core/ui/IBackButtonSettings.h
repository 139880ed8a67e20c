#pragma once

namespace Hollowpine::Core::UI
{

// A window that decides itself whether the menu header shows the back button.
class IBackButtonSettings
{
public:
    virtual ~IBackButtonSettings() = default;
    virtual bool ShowBackButton() const = 0;
};

} // namespace Hollowpine::Core::UI
