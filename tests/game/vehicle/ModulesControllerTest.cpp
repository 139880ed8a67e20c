// The module framework on small hand-built cars: finding, the life cycle order, lookup by type.

#include "game/vehicle/ModulesController.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/vehicle/CarSpeedModule.h"
#include "game/vehicle/IAccelerationSource.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/SimpleCarControls.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

// Writes every life-cycle call it receives, with its name, into a shared log.
class RecordingModule : public BaseModule
{
public:
    // Keeps a pointer to the caller's log, not a copy: all the modules of a test append to one
    // vector, which is how the order of calls across modules becomes visible. The log has to
    // outlive the calls.
    RecordingModule(std::string name, Log& log) : _name(std::move(name)), _log(&log) {}
    void Save() override { Write("Save"); }
    void Load() override { Write("Load"); }
    // IOCContainer is the module's injected member here, so the entry also tells whether the
    // injection had happened by the time Initialize ran.
    void Initialize() override { Write(IOCContainer ? "Initialize+container" : "Initialize"); }
    void InitializeDependencies() override { Write("InitializeDependencies"); }
    void Deinitialize() override { Write("Deinitialize"); }
    void Play() override { Write("Play"); }
    void Stop() override { Write("Stop"); }
    void Pause() override { Write("Pause"); }
    void Unpause() override { Write("Unpause"); }

private:
    void Write(const char* what) { _log->push_back(_name + "." + what); }
    std::string _name;
    Log* _log;
};

// Adds no behaviour, only a type of its own: the controller refuses two modules of the same exact
// class, so a car with several recorders needs several classes.
class OtherRecordingModule : public RecordingModule
{
public:
    using RecordingModule::RecordingModule;
};

class ThirdRecordingModule : public RecordingModule
{
public:
    using RecordingModule::RecordingModule;
};

// A second acceleration source, to tell hierarchy order from registration order.
class ThrustModule : public BaseModule, public IAccelerationSource
{
public:
    // The value plays no part; the lookup test compares addresses only.
    float CurrentAcceleration() const override { return 1.0f; }
};

// One controller on a root object, with each test hanging its modules below. No engine system is
// added and no frame is run: the tests call the passes themselves, so the log holds nothing but
// the controller's calls.
class ModulesControllerTest : public ::testing::Test
{
protected:
    // Children keep the order in which they are made, and the lookup tests rely on that order
    // among siblings.
    Runtime::GameObject& Child(Runtime::GameObject& parent, const char* name)
    {
        Runtime::GameObject& child = scene.CreateGameObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Modules");
    Runtime::GameObject& root = scene.CreateGameObject("Car");
    ModulesController& controller = root.AddComponent<ModulesController>();
    Log log;
};

} // namespace

TEST_F(ModulesControllerTest, PassesVisitEveryModuleInHierarchyOrderAndInitializeRunsItsStepsInOrder)
{
    Runtime::GameObject& body = Child(root, "Body");
    Runtime::GameObject& lights = Child(body, "Lights");
    // The modules are added deepest first, the reverse of the expected order, so a controller that
    // went by order of creation would fail.
    lights.AddComponent<ThirdRecordingModule>("lights", log);
    body.AddComponent<OtherRecordingModule>("body", log);
    root.AddComponent<RecordingModule>("root", log);

    controller.Initialize(nullptr);
    // Each step runs over all the modules before the next step begins: every Load comes before the
    // first Initialize, and every Initialize before the first InitializeDependencies. A module may
    // therefore count on its neighbours being initialised in the last step, but not in Initialize.
    EXPECT_EQ(log, (Log{"root.Load", "body.Load", "lights.Load", "root.Initialize", "body.Initialize",
                        "lights.Initialize", "root.InitializeDependencies", "body.InitializeDependencies",
                        "lights.InitializeDependencies"}));
    for (const auto& module : controller.Modules())
        EXPECT_EQ(module->Controller(), &controller);

    log.clear();
    controller.Play();
    controller.Pause();
    controller.Unpause();
    controller.Stop();
    controller.SaveModules();
    controller.Deinitialize();
    // Every pass runs from the root down, Deinitialize and Stop included; nothing is taken down in
    // reverse.
    EXPECT_EQ(log, (Log{"root.Play", "body.Play", "lights.Play", "root.Pause", "body.Pause", "lights.Pause",
                        "root.Unpause", "body.Unpause", "lights.Unpause", "root.Stop", "body.Stop",
                        "lights.Stop", "root.Save", "body.Save", "lights.Save", "root.Deinitialize",
                        "body.Deinitialize", "lights.Deinitialize"}));
}

TEST_F(ModulesControllerTest, FindModulesTwiceKeepsTheFirstResult)
{
    root.AddComponent<RecordingModule>("first", log);
    controller.FindModules();
    // Added between two searches. A second search that started afresh would find this module, and
    // one that appended would meet "first" twice.
    Child(root, "Late").AddComponent<OtherRecordingModule>("late", log);
    controller.FindModules();
    ASSERT_EQ(controller.Modules().size(), 1u);
    EXPECT_EQ(controller.GetModule<OtherRecordingModule>(), nullptr) << "a module added later is never found";
    // Initialize does its own search when none has been made, as in the test above; here it has to
    // keep the earlier result, so "late" gets no call.
    controller.Initialize(nullptr);
    EXPECT_EQ(log, (Log{"first.Load", "first.Initialize", "first.InitializeDependencies"}));
}

TEST_F(ModulesControllerTest, TwoModulesOfTheSameExactClassAreAnError)
{
    root.AddComponent<RecordingModule>("a", log);
    // Sitting on another object does not help: the class has to be unique in the whole hierarchy
    // below the controller. A subclass beside its base is allowed, as the next test shows.
    Child(root, "B").AddComponent<RecordingModule>("b", log);
    EXPECT_THROW(controller.FindModules(), std::logic_error);
}

TEST_F(ModulesControllerTest, GetModuleTakesTheExactClassFirstThenTheFirstMatchInHierarchyOrder)
{
    // Made before Regions, so whatever sits on Thrusters is met first, even when it is added
    // later, as the derived recorder is.
    Runtime::GameObject& thrusters = Child(root, "Thrusters");
    ThrustModule& early = thrusters.AddComponent<ThrustModule>();
    Runtime::GameObject& regions = Child(root, "Regions");
    CarSpeedModule& speed = regions.AddComponent<CarSpeedModule>();
    SimpleCarControls& controls = Child(root, "Controls").AddComponent<SimpleCarControls>();
    OtherRecordingModule& derived = thrusters.AddComponent<OtherRecordingModule>("derived", log);
    RecordingModule& base = regions.AddComponent<RecordingModule>("base", log);
    // An early lookup gives null and neither throws nor starts a search.
    EXPECT_EQ(controller.GetModule<CarSpeedModule>(), nullptr) << "nothing before FindModules";
    controller.FindModules();

    // Both the thruster and the speed module are acceleration sources. No module has the interface
    // as its exact class, so the first match in the hierarchy is taken.
    EXPECT_EQ(controller.GetModule<IAccelerationSource>(), &early);
    EXPECT_EQ(controller.GetModule<CarSpeedModule>(), &speed);
    EXPECT_EQ(controller.GetModule<ISpeedometer>(), &controls);
    // The derived recorder on Thrusters is met earlier and would fit as well.
    EXPECT_EQ(controller.GetModule<RecordingModule>(), &base)
        << "the exact class wins over a subclass met first";
    EXPECT_EQ(controller.GetModule<OtherRecordingModule>(), &derived);
    EXPECT_EQ(controller.GetModule<InputModule>(), nullptr);
}

TEST_F(ModulesControllerTest, InjectionHappensOnlyWithAContainer)
{
    InputModule& input = root.AddComponent<InputModule>();
    root.AddComponent<RecordingModule>("probe", log);
    auto race = std::make_shared<Race>();
    auto container = std::make_shared<IOCContainer>();
    container->Set(race);

    // Without a container the injection is skipped, not failed: even a module that wants a race
    // starts with null members.
    controller.Initialize(nullptr);
    EXPECT_EQ(input.Race, nullptr);
    EXPECT_EQ(input.IOCContainer, nullptr);
    // Entry 0 is the probe's Load, so entry 1 is its Initialize; without "+container" it saw no
    // container.
    EXPECT_EQ(log[1], "probe.Initialize");
    controller.Deinitialize();

    ModulesController& second = Child(root, "Second").AddComponent<ModulesController>();
    // Cleared so that index 1 means the same again after the second start.
    log.clear();
    second.Initialize(container);
    EXPECT_TRUE(log.empty()) << "the second controller sees only its own object and below";
    // A controller can be started again after Deinitialize; the modules found the first time are
    // used once more, now with injection.
    controller.Initialize(container);
    EXPECT_EQ(input.Race, race);
    EXPECT_EQ(input.IOCContainer, container);
    EXPECT_EQ(log[1], "probe.Initialize+container");
}

TEST_F(ModulesControllerTest, InjectionFailsLoudlyWhenTheContainerLacksTheRace)
{
    root.AddComponent<InputModule>();
    // The input module asks for a race. A container without one must stop the start at once
    // instead of leaving a null race to be met later.
    EXPECT_THROW(controller.Initialize(std::make_shared<IOCContainer>()), std::runtime_error);
}

TEST(CarSpeedModule, MultipliersAddUpByIdAndAFirstValueIsKept)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Speed");
    CarSpeedModule& speed = scene.CreateGameObject("Car").AddComponent<CarSpeedModule>();
    // Set before Initialize, which empties the multipliers but leaves this value alone.
    speed.AccelerationForce = 10.0f;
    speed.Initialize();
    EXPECT_FLOAT_EQ(speed.CurrentAcceleration(), 0.0f) << "no multipliers";

    struct Step
    {
        const char* op;
        const char* id;
        float value;
        float expected;
    };
    // The result is the force times the sum of the multipliers. With force 10: 1.0 gives 10, then
    // 1.0 + 0.5 gives 15. The second "strip1" is ignored; had it replaced the first, 3.5 would
    // give 35. Removing an unknown or already removed id changes nothing.
    const Step steps[] = {
        {"add", "strip1", 1.0f, 10.0f},   {"add", "strip2", 0.5f, 15.0f},   {"add", "strip1", 3.0f, 15.0f},
        {"remove", "nope", 0.0f, 15.0f},  {"remove", "strip1", 0.0f, 5.0f}, {"remove", "strip1", 0.0f, 5.0f},
        {"remove", "strip2", 0.0f, 0.0f},
    };
    for (const Step& step : steps)
    {
        // Wrapped in a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(step.op) == "add")
            speed.AddMulMod(step.id, step.value);
        else
            speed.RemoveMulMod(step.id);
        EXPECT_FLOAT_EQ(speed.CurrentAcceleration(), step.expected) << step.op << " " << step.id;
    }
    // Leaves a multiplier behind on purpose, so that the second Initialize has something to clear.
    speed.AddMulMod("strip3", 2.0f);
    speed.Initialize();
    EXPECT_FLOAT_EQ(speed.CurrentAcceleration(), 0.0f) << "Initialize starts from an empty map";
}
