/*
 * Distributes one car to the pickers, the preview and the tab strip, then keeps the last two in
 * step with edits. The pickers write straight into the shared CarData, and its change events come
 * back here: a skin change updates tabs and preview, while a colour, decal or roof change updates
 * the preview alone. The selected tab is not stored but read from the toggles.
 */
#include "game/menus/CarCustomizationWindowView.h"

#include "game/menus/ICarDataSetter.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"
#include "runtime/core/GameObject.h"

using namespace Montaro::Models::Application;
using CarCustomization::MainTab;

void CarCustomizationWindowView::SetTabs(
    const std::array<Runtime::UI::Toggle*, CarCustomization::TabCount>& tabs)
{
    for (size_t i = 0; i < tabs.size(); ++i)
        _tabs[i] = tabs[i];
}

void CarCustomizationWindowView::SetCar(std::shared_ptr<CarData> carData, std::shared_ptr<UserAvatar> avatar)
{
    // The old car's handlers go first, because a null car or one without Graphics brings no new
    // ones to replace them, and edits to the old car would still refresh this view.
    _skinChanged.Reset();
    _colorChanged.Reset();
    _decalChanged.Reset();
    _roofChanged.Reset();
    // A null on either side also counts as a change. Two cars with the same CarID leave the flag
    // alone, so the player's tab survives the switch if the new skin allows it.
    if (!_carData || !carData || _carData->CarID != carData->CarID)
        _carTypeChanged = true;
    _carData = std::move(carData);
    _avatar = std::move(avatar);
    if (_carData && _carData->Graphics)
    {
        CarGraphics& graphics = *_carData->Graphics;
        _skinChanged = graphics.OnSkinIDChanged.SubscribeScoped(
            [this](int)
            {
                UpdateTabs();
                RefreshPreview();
            });
        // Every change shows on the preview at once.
        _colorChanged = graphics.OnColorChanged.SubscribeScoped([this](int, int) { RefreshPreview(); });
        _decalChanged = graphics.Decal->OnChanged.SubscribeScoped([this] { RefreshPreview(); });
        _roofChanged = graphics.RoofItem->OnChanged.SubscribeScoped([this] { RefreshPreview(); });
    }
    for (ICarDataSetter* setter : GetGameObject().GetComponentsInChildren<ICarDataSetter>(true))
        setter->SetCarData(_carData);
    RefreshPreview();
    UpdateTabs();
}

void CarCustomizationWindowView::RefreshPreview()
{
    if (_selectedCarRenderPresenter)
        _selectedCarRenderPresenter(_carData, _avatar);
}

void CarCustomizationWindowView::UpdateTabs()
{
    if (!_carData || !GDD)
        return;
    const CarSkin* skin = CarCustomization::CurrentSkin(*GDD, *_carData);
    // With no known skin the toggles stay as they are, and _carTypeChanged stays set for a later
    // update.
    if (!skin)
        return;
    const std::array<bool, CarCustomization::TabCount> usable = CarCustomization::UsableTabs(*skin);
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i])
            _tabs[i]->SetInteractable(usable[i]);
    // A tab the new skin does not allow falls back to Body.
    if (_carTypeChanged || !usable[static_cast<size_t>(SelectedTab())])
    {
        SelectTab(MainTab::Body);
        _carTypeChanged = false;
    }
}

void CarCustomizationWindowView::SelectTab(MainTab tab)
{
    const size_t index = static_cast<size_t>(tab);
    // Interactable is tested here, so UpdateTabs has to set it on the toggles before it calls this
    // method.
    if (_tabs[index] && _tabs[index]->Interactable())
        _tabs[index]->SetIsOn(true);
}

MainTab CarCustomizationWindowView::SelectedTab() const
{
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i] && _tabs[i]->IsOn())
            return static_cast<MainTab>(i);
    // With no toggle on, Body counts as selected.
    return MainTab::Body;
}

bool CarCustomizationWindowView::IsTabInteractible(MainTab tab) const
{
    const Runtime::UI::Toggle* toggle = _tabs[static_cast<size_t>(tab)].Get();
    return toggle && toggle->Interactable();
}
