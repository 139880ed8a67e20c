/*
 * Contract for drawing an avatar as a number over a background sprite, with font, colours, size
 * and spacing set one at a time. UpdateView takes no arguments, so it has only what the setters
 * passed earlier to work from.
 */
#pragma once

#include "runtime/math/Color.h"

#include <memory>
#include <string>

namespace Runtime
{
struct Sprite;
}
namespace Runtime::UI
{
class Font;
}

class IAvatarView
{
public:
    virtual ~IAvatarView() = default;
    virtual void SetNumber(const std::string& number) = 0;
    virtual void SetFont(std::shared_ptr<Runtime::UI::Font> font) = 0;
    // Fraction of the number box's height.
    virtual void SetFontSize(float fraction) = 0;
    virtual void SetFontColor(Runtime::Color color) = 0;
    virtual void SetBackgroundSprite(std::shared_ptr<Runtime::Sprite> sprite) = 0;
    virtual void SetOutlineColor(Runtime::Color color) = 0;
    // In hundredths of the em.
    virtual void SetCharSpacing(float spacing) = 0;
    virtual void UpdateView() = 0;
};
