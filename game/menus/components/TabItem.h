#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Graphic.h"

#include <functional>

// One tab of a TabsController: shows its content while selected. A click (its button, on the same
// object) is reported even when the tab is not interactable, so the strip can play the reject sound.
class TabItem : public Runtime::Component
{
public:
    // Plays one UI sound; the interface sound player is wired in by the screen that owns the tab.
    using SoundPlayer = std::function<void()>;

    int TabIndex = 0;
    Runtime::Event<int> OnTabClick;

    void SetTabContent(Runtime::GameObject* content) { _tabContent = content; }
    void SetSelectedImage(Runtime::UI::Graphic* image) { _selectedImage = image; }
    void SetNonInteractableImage(Runtime::UI::Graphic* image);
    void SetClickSoundPlayer(SoundPlayer player) { _onTabClickSoundPlayer = std::move(player); }
    void SetClickRejectSoundPlayer(SoundPlayer player) { _onTabClickRejectSoundPlayer = std::move(player); }
    Runtime::Event<>& OnTabSelect() { return _onTabSelect; }
    Runtime::Event<>& OnTabDeselect() { return _onTabDeselect; }

    bool IsInteractible() const { return _isInteractable; }
    void SetInteractible(bool value);

    void Select();
    void Deselect();
    void TabClick();

    void Awake() override;

private:
    void RefreshNonInteractableImage();

    Runtime::Ref<Runtime::GameObject> _tabContent;
    bool _isInteractable = true;
    Runtime::Ref<Runtime::UI::Graphic> _selectedImage;
    Runtime::Ref<Runtime::UI::Graphic> _nonInteractableImage;
    Runtime::Event<> _onTabSelect;
    Runtime::Event<> _onTabDeselect;
    SoundPlayer _onTabClickSoundPlayer;
    SoundPlayer _onTabClickRejectSoundPlayer;
    Runtime::ScopedSubscription _button;
};
