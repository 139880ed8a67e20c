/*
 * Contract between the layout editor's presenter and its widgets. The presenter pushes the title,
 * slider value and shown layout in; clicks and slider moves come back as events it subscribes to.
 */
#pragma once

#include "runtime/core/Event.h"

#include <string>

class EditableOnScreenLayout;

class ILayoutEditorWindowView
{
public:
    virtual ~ILayoutEditorWindowView() = default;
    virtual int LayoutCount() const = 0;
    // Null past the count.
    virtual EditableOnScreenLayout* Layout(int index) const = 0;
    // Exactly that layout is shown.
    virtual void ShowLayout(int index) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    // 0..1, without raising OnSizeChanged.
    virtual void SetSize(float normalized) = 0;

    Runtime::Event<> OnNextLayoutClick;
    Runtime::Event<> OnResetLayoutClick;
    // 0..1.
    Runtime::Event<float> OnSizeChanged;
};
