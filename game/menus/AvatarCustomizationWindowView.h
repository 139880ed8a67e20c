#pragma once

#include "game/core/ui/WindowView.h"

// The player's racing-number avatar and user name.
class AvatarCustomizationWindowView : public Hollowpine::Core::UI::WindowView
{
};
