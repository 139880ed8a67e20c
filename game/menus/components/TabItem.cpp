/*
 * Keeps one tab's content, highlight and disabled image in step with its state. A click changes
 * nothing here: it is raised as an event, and whoever listens decides whether to call Select or
 * Deselect.
 */
#include "game/menus/components/TabItem.h"

#include "runtime/ui/Button.h"

void TabItem::Awake()
{
    if (Runtime::UI::Button* button = GetComponent<Runtime::UI::Button>())
        _button = button->onClick.SubscribeScoped([this] { TabClick(); });
    RefreshNonInteractableImage();
}

void TabItem::SetNonInteractableImage(Runtime::UI::Graphic* image)
{
    _nonInteractableImage = image;
    RefreshNonInteractableImage();
}

void TabItem::SetInteractible(bool value)
{
    _isInteractable = value;
    RefreshNonInteractableImage();
}

void TabItem::RefreshNonInteractableImage()
{
    if (Runtime::UI::Graphic* image = _nonInteractableImage.Get())
        image->SetEnabled(!_isInteractable);
}

void TabItem::Select()
{
    // Select is refused while not interactable, before the event is raised, whereas Deselect has
    // no such check and can hide the tab in either state.
    if (!_isInteractable)
        return;
    _onTabSelect.Raise();
    if (Runtime::GameObject* content = _tabContent.Get())
        content->SetActive(true);
    if (Runtime::UI::Graphic* image = _selectedImage.Get())
        image->SetEnabled(true);
}

void TabItem::Deselect()
{
    _onTabDeselect.Raise();
    if (Runtime::GameObject* content = _tabContent.Get())
        content->SetActive(false);
    if (Runtime::UI::Graphic* image = _selectedImage.Get())
        image->SetEnabled(false);
}

void TabItem::TabClick()
{
    // Read before the event, since a listener may change the flag; the sound then matches the
    // state the player clicked.
    const bool interactable = _isInteractable;
    OnTabClick.Raise(TabIndex);
    const SoundPlayer& sound = interactable ? _onTabClickSoundPlayer : _onTabClickRejectSoundPlayer;
    if (sound)
        sound();
}
