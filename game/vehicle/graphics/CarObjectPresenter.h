#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/vehicle/graphics/CarAssetCatalogues.h"
#include "game/vehicle/graphics/CarNozzlesController.h"
#include "game/vehicle/graphics/ICarObjectView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <array>
#include <memory>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
class UserAvatar;
struct CarData;
struct Car;
struct CarSkin;
} // namespace Montaro::Models::Application

// Turns a car's data (car, skin, colours, decal, roof item) into the view beside it, and follows the
// data's change events while it shows that car: a colour change repaints, a skin change rebuilds.
class CarObjectPresenter : public Hollowpine::Core::Architecture::Presenter<ICarObjectView>,
                           public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    explicit CarObjectPresenter(std::shared_ptr<const CarModelCatalogue> carCatalogue = nullptr)
        : _carCatalogue(std::move(carCatalogue))
    {
    }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

    void SetCar(std::shared_ptr<Montaro::Models::Application::CarData> carData);
    void SetUserAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar);

    void UpdatePrefab();
    void UpdateColors();
    void UpdateDecals();
    void UpdateRoof();

    const std::shared_ptr<Montaro::Models::Application::CarData>& CarData() const { return _carData; }
    void SetCarCatalogue(std::shared_ptr<const CarModelCatalogue> catalogue)
    {
        _carCatalogue = std::move(catalogue);
    }

    // The thrusters of the shown model, or null.
    Runtime::Ref<::CarNozzlesController> CarNozzlesController;

    // After a new model replaced the old one (its brake lights and thrusters are new too).
    Runtime::Event<> OnPrefabChanged;

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> gdd; // injected

protected:
    void Initialize() override {}
    // Lets go of the car's events.
    void Deinitialize() override;

private:
    // The car and skin the data names, or null when the database lacks them.
    const Montaro::Models::Application::Car* FindCar() const;
    const Montaro::Models::Application::CarSkin* FindSkin() const;
    void Unsubscribe();

    std::shared_ptr<const CarModelCatalogue> _carCatalogue;
    std::shared_ptr<Montaro::Models::Application::CarData> _carData;
    std::array<Runtime::ScopedSubscription, 4> _subscriptions;
};
