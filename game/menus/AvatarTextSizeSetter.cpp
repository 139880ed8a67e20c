/*
 * Sizes a text's font from the height of its rectangle; attaching a text, a change of dimensions
 * and a new fraction all lead to the same recalculation.
 */
#include "game/menus/AvatarTextSizeSetter.h"

#include "runtime/ui/RectTransform.h"

void AvatarTextSizeSetter::SetText(Runtime::UI::Text* text)
{
    _text = text;
    _boxChanged.Reset();
    if (Runtime::UI::RectTransform* box = text ? text->GetRectTransform() : nullptr)
        _boxChanged = box->OnDimensionsChanged.SubscribeScoped([this] { UpdateSize(); });
    UpdateSize();
}

void AvatarTextSizeSetter::SetTextSize(float fraction)
{
    _textSize = fraction;
    UpdateSize();
}

void AvatarTextSizeSetter::UpdateSize()
{
    // At 0.75, a rectangle 40 high gives font size 30.
    if (Runtime::UI::Text* text = _text.Get())
        text->SetFontSize(text->GetRect().height * _textSize);
}
