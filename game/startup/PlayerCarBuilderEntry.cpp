/*
 * Builds the player's car in one routine, Build, whose order matters: the template is spawned and
 * its modules found, the parameters are applied, the parts are registered, and only then are the
 * modules initialised and the car's own displays injected. The spawn point and the race are
 * injected beforehand, which is why the level and race steps are required first. Build leaves the
 * module controller in _modulesController, through which Play and Deinitialize later reach the
 * car.
 */
#include "game/startup/PlayerCarBuilderEntry.h"

#include "game/core/architecture/DI.h"
#include "game/core/common/MontaroApp.h"
#include "game/interface/NitroPresenter.h"
#include "game/models/application/CarData.h"
#include "game/models/application/CarParams.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/SelectedCar.h"
#include "game/models/application/UserProfile.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/effects/CarSplashEffect.h"
#include "game/startup/ILevelBuilderEntry.h"
#include "game/startup/RaceBuilderEntry.h"
#include "game/vehicle/CarInverseGimbal.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/CarDriftingModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/points/PlayerActivityControllers.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

namespace
{
// Pi divided by 180: an angle of 90 degrees becomes about 1.571 radians.
constexpr float DegreesToRadians = 0.017453292f;

// The car-parameter fields each module takes.
void ApplyCarParams(ModulesController& modules, const CarParams& params)
{
    // A module the car lacks is passed over here; Build later calls RegisterModule for the same
    // three types, and that throws for a missing one.
    if (auto* points = modules.GetModule<DrivingPointsModule>())
    {
        points->MaxMultiplier = params.MaxMultiplier;
        points->PointsDiscardThreshold = params.PointsDiscardThreshold;
        points->MultiplierIncrement = params.MultiplierIncrement;
        // The table leaves the car's activities open; an empty list would score nothing, so the car
        // gets one of each, worth the set's DrivingPointPerActivity.
        points->ActivityControllers = CreatePlayerActivityControllers(params.DrivingPointPerActivity);
    }
    if (auto* controls = modules.GetModule<SimpleCarControls>())
    {
        controls->SetAcceleration(params.Acceleration);
        controls->SetBrakeEfficiency(params.BrakeEfficiency);
        // Dividing by 3.6 turns kilometres per hour into metres per second, so a MaxSpeed of 180
        // becomes 50.
        controls->SetMaxForwardSpeed(params.MaxSpeed / 3.6f);
        controls->SetMaxSteerSpeed(params.MaxSteerSpeed * DegreesToRadians);
        controls->SetSteerForce(params.SteerForce);
        controls->SetSidewaysDragMultiplier(params.SidewaysDragMultiplier);
    }
    if (auto* nitro = modules.GetModule<CarNitroModule>())
    {
        nitro->AccelerationForce = params.NitroAcceleration;
        nitro->SetFuelConsumption(params.NitroConsumption);
        nitro->SetFuelRegeneration(params.NitroRegeneration);
        nitro->SetNitroPerBottle(params.NitroPerBottle);
        nitro->SetFuelPerDrivingPoint(params.NitroPerDrivingPoint);
        // The capacity goes in before the starting fuel, so the fuel is set under this parameter
        // set's maximum and not under an earlier one.
        nitro->Fuel().SetMaxValue(params.NitroCapacity);
        nitro->Fuel().SetValue(params.StartNitroFuel);
        nitro->SetNitroDuration(params.NitroDuration);
    }
}

// Registers the car's module of type T, or throws with the type's name when the car has none,
// which ends Build before the step can report Initialized.
template <class T> void RegisterModule(IOCContainer& container, ModulesController& modules)
{
    if (T* module = modules.GetModule<T>())
        container.Set(*module);
    else
        throw std::runtime_error("the player car has no " + TypeName<T>());
}
} // namespace

const InitializeRequire* PlayerCarBuilderEntry::GetInitializeRequire() const
{
    // The level step is named by its interface, which LevelBuilderEntry implements, so this step
    // does not depend on the concrete class.
    static const InitializeRequire table =
        InitializeRequire::Of<PlayerCarBuilderEntry, RaceBuilderEntry, ILevelBuilderEntry>();
    return &table;
}

const MemberTable& PlayerCarBuilderEntry::GetMemberTable() const
{
    // "Spawnpoint" must stay the id under which LevelBuilderEntry registers the track's first
    // spawn point; _race carries no id.
    static const MemberTable table = MemberTable::Of<PlayerCarBuilderEntry>({
        Field("_spawnpoint", &PlayerCarBuilderEntry::_spawnpoint, MemberAccess::Private,
              InjectAttribute("Spawnpoint")),
        Field("_race", &PlayerCarBuilderEntry::_race, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void PlayerCarBuilderEntry::Initialize()
{
    StartRoutine(Build());
}

Runtime::Routine PlayerCarBuilderEntry::Build()
{
    MontaroApp* app = MontaroApp::Instance();
    std::shared_ptr<GameDesignDatabase> gdd = app->Get<GameDesignDatabase>("GDD");
    Container().Set(gdd);
    // Always set 2, whatever car is selected: the cars differ in looks only.
    const CarParams& params = gdd->CarParams.At(GameDesignDatabase::PlayerCarParamsID);
    std::shared_ptr<UserProfile> profile = app->Get<UserProfile>("UserProfile");
    std::shared_ptr<CarData> selectedCar = SelectedCar::SelectedCarData();

    Runtime::Transform& spawn = *_spawnpoint;
    Runtime::GameObject& car = _carBehavioursPrefab(spawn.Position(), spawn.Rotation());
    auto* modules = car.GetComponent<ModulesController>();
    if (!modules)
        throw std::runtime_error("the player car template has no ModulesController");
    _modulesController = modules;
    // Has to come before ApplyCarParams, which asks the controller for modules by type.
    modules->FindModules();
    ApplyCarParams(*modules, params);

    // Two separate records share one profile: driver also carries the selected car and goes into
    // the container, while player has no car data set and joins the race. A later change to one
    // does not show in the other.
    auto driver = std::make_shared<DriverData>();
    driver->User = profile;
    driver->CarData = selectedCar;
    _carTransform = &car.GetTransform();
    _carRigidbody = car.GetComponent<Runtime::Rigidbody>();
    auto player = std::make_shared<DriverData>();
    player->User = profile;
    _race->AddDriver(player, true);

    IOCContainer& container = Container();
    // The car's speedometer is its controller (the module that answers ISpeedometer).
    container.Set<ISpeedometer>(modules->GetModule<SimpleCarControls>(), "Player");
    // The id "Player" is used for three registrations that differ in type; MinimapBuilderEntry
    // receives this transform through it.
    container.Set<Runtime::Transform>(_carTransform.Get(), "Player");
    container.Set(driver);
    container.Set<Runtime::Rigidbody>(_carRigidbody.Get(), "Player");
    // The car catalogue is registered here as that part comes.
    RegisterModule<CarNitroModule>(container, *modules);
    RegisterModule<CarCheckpointsModule>(container, *modules);
    RegisterModule<DrivingPointsModule>(container, *modules);
    RegisterModule<SimpleCarControls>(container, *modules);
    RegisterModule<CarDriftingModule>(container, *modules);
    // The splash effect is optional: a car without one registers nothing, whereas a missing module
    // above throws.
    if (auto* splash = car.GetComponentInChildren<CarSplashEffect>(true))
        container.Set(*splash);

    // Until the first checkpoint, the place to put the car back is the grid.
    if (auto* checkpoints = modules->GetModule<CarCheckpointsModule>())
    {
        CheckpointInfo start;
        start.Position = spawn.Position();
        start.Rotation = spawn.Rotation();
        start.IsResetPoint = true;
        checkpoints->SetCurrentCheckpoint(start);
    }

    // Comes after the tuning, the registrations and the starting checkpoint, so the modules
    // initialise with their final parameters and with a container that already holds the car's
    // parts.
    modules->Initialize(GetIOCContainer());
    if (auto* graphics = modules->GetModule<CarGraphicsModule>())
    {
        graphics->SetUserAvatar(profile ? profile->Avatar : nullptr);
        graphics->SetCarData(selectedCar);
    }
    auto* gimbal = Runtime::SceneManager::FindObjectOfType<CarInverseGimbal>();
    // "PlayerGraphics" is registered either way: without a gimbal in the scene the car's own
    // transform takes its place.
    container.Set<Runtime::Transform>(gimbal ? &gimbal->GetTransform() : _carTransform.Get(),
                                      "PlayerGraphics");
    // A nitro display the car carries (the bottles by its body) listens to its modules as the HUD's does.
    for (NitroPresenter* presenter : car.GetComponentsInChildren<NitroPresenter>(true))
    {
        // Injection must come first, so that DoInitialize finds the members filled, and both must
        // follow the module registrations above.
        DI::Inject(*presenter, container);
        presenter->DoInitialize();
    }
    co_await Runtime::NextFrame();
    Initialized();
}

void PlayerCarBuilderEntry::Deinitialize()
{
    Deinitialized();
    if (ModulesController* modules = _modulesController.Get())
        modules->Deinitialize();
}

void PlayerCarBuilderEntry::Play()
{
    // Does nothing until Build has stored the controller, so a call made too early is not made up
    // for later.
    if (ModulesController* modules = _modulesController.Get())
        modules->Play();
}
