/*
 * Shows a bounded value behind an interface, so the caller needs no knowledge of the widgets.
 * Progress, current value and maximum arrive by separate calls and none is computed from another,
 * so the caller keeps them consistent.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/TextBuffer.h"
#include "runtime/ui/Image.h"

class ITraitView
{
public:
    virtual ~ITraitView() = default;
    virtual void SetProgress(float progress) = 0;
    virtual void SetCurrentValue(float current) = 0;
    virtual void SetMaxValue(float max) = 0;
};

// A bounded value as a fill and up to three numbers; each widget is optional.
class TraitView : public Hollowpine::Core::Architecture::View, public ITraitView
{
public:
    // Writes nothing to the new widgets; they show a value from the next setter call on.
    void SetWidgets(Runtime::UI::Image* progressImage, Runtime::UI::Text* progressText,
                    Runtime::UI::Text* currentText, Runtime::UI::Text* maxText)
    {
        _progress_Image = progressImage;
        _progress_Text = TextBuffer(progressText);
        _current_Text = TextBuffer(currentText);
        _max_Text = TextBuffer(maxText);
    }

    void SetProgress(float progress) override;
    // %g drops trailing zeros: 50.0f shows as "50" and 12.5f as "12.5".
    void SetCurrentValue(float current) override { _current_Text.Format("%g", current); }
    void SetMaxValue(float max) override { _max_Text.Format("%g", max); }

private:
    Runtime::Ref<Runtime::UI::Image> _progress_Image;
    TextBuffer _progress_Text;
    TextBuffer _current_Text;
    TextBuffer _max_Text;
};
