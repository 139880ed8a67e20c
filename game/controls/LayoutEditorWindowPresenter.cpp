/*
 * Connects the editor's view to the layouts and the stored settings. View and layout events change
 * the shown index, the picked button or the stored edits; switching, picking and resetting then
 * end in Refresh, which rebuilds title and slider from that state. A slider move only calls
 * Resize, as the slider already shows the new value.
 */
#include "game/controls/LayoutEditorWindowPresenter.h"

#include "game/controls/ControlsSettings.h"
#include "game/controls/EditableOnScreenLayout.h"

namespace
{
constexpr float ScaleRange = OnScreenLayoutEdits::MaxScale - OnScreenLayoutEdits::MinScale;
}

void LayoutEditorWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    ILayoutEditorWindowView* view = GetView();
    if (!view)
        return;
    for (int i = 0; i < view->LayoutCount(); ++i)
        if (EditableOnScreenLayout* layout = view->Layout(i))
            _subscriptions.push_back(layout->OnPicked.SubscribeScoped(
                [this](const std::string& button)
                {
                    _picked = button;
                    Refresh();
                }));
    _subscriptions.push_back(view->OnNextLayoutClick.SubscribeScoped(
        [this]
        {
            // The count check also keeps the modulo from dividing by zero; with 3 layouts, index 2
            // wraps to 0.
            if (ILayoutEditorWindowView* v = GetView(); v && v->LayoutCount() > 0)
                Show((_shown + 1) % v->LayoutCount());
        }));
    _subscriptions.push_back(view->OnResetLayoutClick.SubscribeScoped(
        [this]
        {
            if (ControlsSettings* controls = ControlsSettings::Current())
                controls->ResetLayout(_shown);
            Refresh();
        }));
    _subscriptions.push_back(view->OnSizeChanged.SubscribeScoped(
        [this](float normalized)
        {
            ILayoutEditorWindowView* v = GetView();
            EditableOnScreenLayout* layout = v ? v->Layout(_shown) : nullptr;
            // The slider maps linearly onto the allowed scales: 0 gives 0.5, 0.5 gives 1.25, 1
            // gives 2.
            if (layout && !_picked.empty())
                layout->Resize(_picked, OnScreenLayoutEdits::MinScale + normalized * ScaleRange);
        }));
    Show(0);
}

void LayoutEditorWindowPresenter::Deinitialize()
{
    // The handlers capture this, so they are released before the base class is torn down.
    _subscriptions.clear();
    WindowPresenter::Deinitialize();
}

void LayoutEditorWindowPresenter::Show(int index)
{
    _shown = index;
    // A picked name belongs to the layout shown before, so it must not carry over to the next.
    _picked.clear();
    if (ILayoutEditorWindowView* view = GetView())
        view->ShowLayout(index);
    Refresh();
}

void LayoutEditorWindowPresenter::Refresh()
{
    ILayoutEditorWindowView* view = GetView();
    if (!view)
        return;
    std::string title = "Layout " + std::to_string(_shown + 1) + " of " + std::to_string(view->LayoutCount());
    float scale = 1.0f;
    if (_picked.empty())
        title += ": drag a button";
    else
    {
        title += ": " + _picked;
        if (EditableOnScreenLayout* layout = view->Layout(_shown))
            scale = layout->EditOf(_picked).scale;
    }
    view->SetTitle(title);
    // Inverse of the slider mapping: with nothing picked, scale 1 gives (1 - 0.5) / 1.5, about
    // 0.33.
    view->SetSize((scale - OnScreenLayoutEdits::MinScale) / ScaleRange);
}
