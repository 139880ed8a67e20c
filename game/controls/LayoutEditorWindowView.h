#pragma once

#include "game/controls/EditableOnScreenLayout.h"
#include "game/controls/ILayoutEditorWindowView.h"
#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"

#include <vector>

// The on-screen layouts as the race shows them, over the whole screen, with their buttons draggable;
// a size slider for the button last pressed, the next layout, and a reset of the one shown.
class LayoutEditorWindowView : public Hollowpine::Core::UI::WindowView,
                               public ILayoutEditorWindowView,
                               public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "On-screen layout"; }

    struct Widgets
    {
        std::vector<EditableOnScreenLayout*> Layouts;
        Runtime::UI::Slider* Size = nullptr;
        Runtime::UI::Text* Title = nullptr;
        Runtime::UI::Button* Next = nullptr;
        Runtime::UI::Button* Reset = nullptr;
    };
    void SetWidgets(const Widgets& widgets);

    bool GamePaused() const { return true; }

    int LayoutCount() const override { return static_cast<int>(_layouts.size()); }
    EditableOnScreenLayout* Layout(int index) const override;
    void ShowLayout(int index) override;
    void SetTitle(const std::string& text) override;
    void SetSize(float normalized) override;

private:
    std::vector<Runtime::Ref<EditableOnScreenLayout>> _layouts;
    Runtime::Ref<Runtime::UI::Slider> _size;
    Runtime::Ref<Runtime::UI::Text> _title;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
