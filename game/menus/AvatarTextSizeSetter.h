#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

// Keeps a text's font size at a fraction of its box's height, recomputed whenever the box changes
// size.
class AvatarTextSizeSetter : public Runtime::Component
{
public:
    void SetText(Runtime::UI::Text* text);
    float TextSize() const { return _textSize; }
    void SetTextSize(float fraction);
    // Applies the fraction to the box's current height.
    void UpdateSize();

    void OnDestroy() override { _boxChanged.Reset(); }

private:
    Runtime::Ref<Runtime::UI::Text> _text;
    float _textSize = 0.75f;
    Runtime::ScopedSubscription _boxChanged;
};
