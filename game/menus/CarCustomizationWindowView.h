#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/CarCustomization.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Toggle.h"

#include <array>
#include <functional>
#include <memory>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
class UserAvatar;
struct CarData;
} // namespace Montaro::Models::Application

// The garage: the player's cars, the selected car's preview and the tabs of its pickers.
class CarCustomizationWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Garage"; }

    // Shows the car on the window's preview. The car render system connects here; until it does,
    // the scene shows a plain placeholder.
    using CarPreview = std::function<void(std::shared_ptr<Montaro::Models::Application::CarData>,
                                          std::shared_ptr<Montaro::Models::Application::UserAvatar>)>;

    // Set on the scene object: the tab strip's toggles in MainTab order, and the preview.
    void SetTabs(const std::array<Runtime::UI::Toggle*, CarCustomization::TabCount>& tabs);
    void SetCarPreview(CarPreview preview) { _selectedCarRenderPresenter = std::move(preview); }

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> GDD;

    // Hands the car to every picker under the window (hidden ones too), the preview and the tabs.
    void SetCar(std::shared_ptr<Montaro::Models::Application::CarData> carData,
                std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar);
    void SelectTab(CarCustomization::MainTab tab);
    CarCustomization::MainTab SelectedTab() const;
    bool IsTabInteractible(CarCustomization::MainTab tab) const;

    void OnDestroy() override { _skinChanged.Reset(); }

private:
    void UpdateTabs();
    void RefreshPreview();

    std::array<Runtime::Ref<Runtime::UI::Toggle>, CarCustomization::TabCount> _tabs;
    CarPreview _selectedCarRenderPresenter;
    std::shared_ptr<Montaro::Models::Application::CarData> _carData;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> _avatar;
    Runtime::ScopedSubscription _skinChanged, _colorChanged, _decalChanged, _roofChanged;
    bool _carTypeChanged = true;
};
