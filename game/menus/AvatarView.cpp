/*
 * Forwards the badge's look to its text and image widgets, looking up the reference again on each
 * call. A setter whose widget is missing does nothing and does not keep the value for later, so
 * SetWidgets must come first. Font size takes a longer way: it is a fraction handed to the size
 * setter, which works out the real size.
 */
#include "game/menus/AvatarView.h"

void AvatarView::SetWidgets(Runtime::UI::Text* text, Runtime::UI::Image* backgroundImage,
                            AvatarTextSizeSetter* sizeSetter)
{
    _text = text;
    _backgroundImage = backgroundImage;
    _avatarTextSizeSetter = sizeSetter;
    if (sizeSetter)
        sizeSetter->SetText(text);
}

void AvatarView::SetNumber(const std::string& number)
{
    if (Runtime::UI::Text* text = _text.Get())
        text->SetText(number);
}

void AvatarView::SetFont(std::shared_ptr<Runtime::UI::Font> font)
{
    if (Runtime::UI::Text* text = _text.Get())
        text->SetFont(std::move(font));
}

void AvatarView::SetFontSize(float fraction)
{
    if (AvatarTextSizeSetter* setter = _avatarTextSizeSetter.Get())
        setter->SetTextSize(fraction);
}

void AvatarView::SetFontColor(Runtime::Color color)
{
    if (Runtime::UI::Text* text = _text.Get())
        text->SetColor(color);
}

void AvatarView::SetBackgroundSprite(std::shared_ptr<Runtime::Sprite> sprite)
{
    if (Runtime::UI::Image* image = _backgroundImage.Get())
        image->SetSprite(std::move(sprite));
}

void AvatarView::SetOutlineColor(Runtime::Color color)
{
    // SetOutline takes three settings together, so the current on/off state and distance are read
    // back and passed on unchanged.
    if (Runtime::UI::Text* text = _text.Get())
        text->SetOutline(text->OutlineEnabled(), color, text->OutlineDistance());
}

void AvatarView::SetCharSpacing(float spacing)
{
    if (Runtime::UI::Text* text = _text.Get())
        text->SetCharacterSpacing(spacing);
}
