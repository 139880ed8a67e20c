#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/graphics/BrakeLights.h"
#include "game/vehicle/graphics/CarNozzlesController.h"
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Rigidbody.h"

#include <memory>

namespace Montaro::Models::Application
{
class UserAvatar;
struct CarData;
} // namespace Montaro::Models::Application

// The car's visible side: shows a car's data through its presenter, sets up the body's gimbal, and
// tells the feedback modules when the brake lights or thrusters of the shown model change.
class CarGraphicsModule : public BaseModule
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

    // Set by the car template.
    void SetUp(Runtime::Transform& graphicsParent, CarObjectPresenter& presenter,
               Runtime::Rigidbody* rigidBody, bool useGimbal);

    // Injects the presenter from the module's container (or takes the database from the
    // application registry when the container has none) and initialises it.
    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override;

    void SetCarData(std::shared_ptr<Montaro::Models::Application::CarData> carData);
    void SetUserAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar);
    // Snaps the visible body to the car after it was put back on the track.
    void ResetPositionAndRotation();

    Runtime::Event<> OnCarNozzleControllerChanged;
    Runtime::Event<const std::shared_ptr<Montaro::Models::Application::CarData>&> OnCarDataChanged;
    Runtime::Event<> OnBrakeLightsChanged;

    Runtime::Ref<Runtime::Transform> GraphicsParent;
    Runtime::Ref<::BrakeLights> BrakeLights;

    // The shown model's thrusters; setting them raises OnCarNozzleControllerChanged.
    ::CarNozzlesController* CarNozzlesController() const { return _carNozzlesController.Get(); }
    void SetCarNozzlesController(::CarNozzlesController* controller);

    CarObjectPresenter* Presenter() const { return _carObjectPresenter.Get(); }
    CarInverseGimbal* Gimbal() const { return _gimbal.Get(); }

private:
    void SetUpGimbal();
    void OnPrefabChanged();

    Runtime::Ref<CarObjectPresenter> _carObjectPresenter;
    Runtime::Ref<Runtime::Rigidbody> _rigidBody;
    bool _useGimbal = false;
    Runtime::Ref<::CarNozzlesController> _carNozzlesController;
    Runtime::Ref<CarInverseGimbal> _gimbal;
    Runtime::ScopedSubscription _prefabChanged;
};
