/*
 * Forwards widget events to the presenter and applies what it asks for to the widgets. SetWidgets
 * must run first: until then there are no layouts and the setters do nothing. Each widget may be
 * missing, and its part is then skipped.
 */
#include "game/controls/LayoutEditorWindowView.h"

#include "game/controls/EditableOnScreenLayout.h"
#include "runtime/core/GameObject.h"

void LayoutEditorWindowView::SetWidgets(const Widgets& widgets)
{
    // Dropping the old subscriptions first lets the widgets be set again without raising an event
    // twice.
    _subscriptions.clear();
    _layouts.clear();
    for (EditableOnScreenLayout* layout : widgets.Layouts)
        _layouts.emplace_back(layout);
    _size = widgets.Size;
    _title = widgets.Title;
    if (widgets.Size)
        _subscriptions.push_back(
            widgets.Size->onValueChanged.SubscribeScoped([this](float v) { OnSizeChanged.Raise(v); }));
    if (widgets.Next)
        _subscriptions.push_back(
            widgets.Next->onClick.SubscribeScoped([this] { OnNextLayoutClick.Raise(); }));
    if (widgets.Reset)
        _subscriptions.push_back(
            widgets.Reset->onClick.SubscribeScoped([this] { OnResetLayoutClick.Raise(); }));
}

EditableOnScreenLayout* LayoutEditorWindowView::Layout(int index) const
{
    return index >= 0 && index < LayoutCount() ? _layouts[static_cast<size_t>(index)].Get() : nullptr;
}

void LayoutEditorWindowView::ShowLayout(int index)
{
    // An index outside the list matches no layout and so hides them all.
    for (int i = 0; i < LayoutCount(); ++i)
        if (EditableOnScreenLayout* layout = Layout(i))
            layout->GetGameObject().SetActive(i == index);
}

void LayoutEditorWindowView::SetTitle(const std::string& text)
{
    if (_title)
        _title->SetText(text);
}

void LayoutEditorWindowView::SetSize(float normalized)
{
    // A notifying set would come back through OnSizeChanged and store a size the player never
    // chose.
    if (_size)
        _size->SetValueWithoutNotify(normalized);
}
