/*
 * Connects the presenter that shows the car with the modules that follow its thrusters and brake
 * lights. SetUp has to come before Initialize, which does nothing without a presenter. SetCarData
 * has the presenter show the car, prepares the gimbal, looks up the model's parts and raises the
 * events for thrusters, brake lights and car data in that order. When the presenter later changes
 * the model by itself, OnPrefabChanged repeats the lookup and raises the first two.
 */
#include "game/vehicle/graphics/CarGraphicsModule.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/MontaroApp.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/UserAvatar.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/GameObject.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& CarGraphicsModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarGraphicsModule>({});
    return table;
}

void CarGraphicsModule::SetUp(Runtime::Transform& graphicsParent, CarObjectPresenter& presenter,
                              Runtime::Rigidbody* rigidBody, bool useGimbal)
{
    GraphicsParent = graphicsParent;
    _carObjectPresenter = presenter;
    _rigidBody = rigidBody;
    _useGimbal = useGimbal;
}

void CarGraphicsModule::Initialize()
{
    CarObjectPresenter* presenter = _carObjectPresenter.Get();
    if (!presenter)
        return;
    // A car assembled without the database in its container (tools, bare test rigs) takes the
    // run's one from the registry, or shows nothing.
    if (IOCContainer && IOCContainer->Contains<GameDesignDatabase>())
        DI::Inject(*presenter, *IOCContainer);
    else if (MontaroApp* app = MontaroApp::IsCreated() ? MontaroApp::Instance() : nullptr)
        presenter->gdd = app->Get<GameDesignDatabase>("GDD");
    // Comes after both branches, so the presenter already holds its database here if one was
    // found.
    presenter->TryDoInitialize();
    _prefabChanged = presenter->OnPrefabChanged.SubscribeScoped([this] { OnPrefabChanged(); });
}

void CarGraphicsModule::Deinitialize()
{
    // Dropped first, so a model change while the presenter shuts down raises no events from this
    // module.
    _prefabChanged.Reset();
    if (CarObjectPresenter* presenter = _carObjectPresenter.Get())
        presenter->DoDeinitialize();
}

void CarGraphicsModule::OnDestroy()
{
    // Only the subscription is released; unlike Deinitialize, this leaves the presenter alone.
    _prefabChanged.Reset();
}

void CarGraphicsModule::SetCarData(std::shared_ptr<CarData> carData)
{
    CarObjectPresenter* presenter = _carObjectPresenter.Get();
    // The model's parts are taken below, once, rather than on each model the presenter builds.
    _prefabChanged.Reset();
    if (presenter)
        presenter->SetCar(carData);
    SetUpGimbal();
    Runtime::Transform* parent = GraphicsParent.Get();
    // The leading :: is needed, because inside this class the plain name means the member and not
    // the type.
    BrakeLights = parent ? parent->GetGameObject().GetComponentInChildren<::BrakeLights>() : nullptr;
    // Taken quietly: the three events follow in their order.
    _carNozzlesController = presenter ? presenter->CarNozzlesController.Get() : nullptr;
    // Both parts are stored before the first event, so a listener to either one reads the new
    // model and not a mix of old and new.
    OnCarNozzleControllerChanged.Raise();
    OnBrakeLightsChanged.Raise();
    OnCarDataChanged.Raise(carData);
    if (presenter)
        _prefabChanged = presenter->OnPrefabChanged.SubscribeScoped([this] { OnPrefabChanged(); });
}

void CarGraphicsModule::OnPrefabChanged()
{
    // A garage skin change builds a new model: its brake lights and thrusters replace the old ones.
    Runtime::Transform* parent = GraphicsParent.Get();
    BrakeLights = parent ? parent->GetGameObject().GetComponentInChildren<::BrakeLights>() : nullptr;
    const CarObjectPresenter* presenter = _carObjectPresenter.Get();
    _carNozzlesController = presenter ? presenter->CarNozzlesController.Get() : nullptr;
    OnCarNozzleControllerChanged.Raise();
    OnBrakeLightsChanged.Raise();
}

void CarGraphicsModule::SetCarNozzlesController(::CarNozzlesController* controller)
{
    _carNozzlesController = controller;
    OnCarNozzleControllerChanged.Raise();
}

void CarGraphicsModule::SetUserAvatar(std::shared_ptr<UserAvatar> avatar)
{
    if (CarObjectPresenter* presenter = _carObjectPresenter.Get())
        presenter->SetUserAvatar(std::move(avatar));
}

void CarGraphicsModule::ResetPositionAndRotation()
{
    // _gimbal is set only when the car uses one, so for other cars this does nothing.
    if (CarInverseGimbal* gimbal = _gimbal.Get())
        gimbal->ApplySourceValues();
}

void CarGraphicsModule::SetUpGimbal()
{
    Runtime::Transform* parent = GraphicsParent.Get();
    CarInverseGimbal* gimbal =
        parent ? parent->GetGameObject().GetComponentInChildren<CarInverseGimbal>() : nullptr;
    if (!gimbal)
        return;
    if (_useGimbal)
    {
        // The gimbal gets its body, source and input before its own Initialize runs. Without a
        // rigid body the source is null.
        gimbal->Rigidbody = _rigidBody;
        gimbal->Source = _rigidBody ? &_rigidBody->GetTransform() : nullptr;
        gimbal->InputModule = Controller() ? Controller()->GetModule<::InputModule>() : nullptr;
        gimbal->Initialize();
        // Start where the car is, not where the gimbal was made.
        gimbal->ApplySourceValues();
        _gimbal = gimbal;
    }
    else
    {
        // Only the component is destroyed and its object stays, so the object is first moved back
        // to its parent's origin.
        gimbal->GetTransform().SetLocalPosition(Runtime::Vector3::Zero());
        Runtime::Destroy(*gimbal);
    }
}
