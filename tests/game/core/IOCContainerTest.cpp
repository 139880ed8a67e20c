/*
 * Checks how the container finds instances by type and ID, and how DI fills members from a
 * container or from another object. Lookups are tested with shared objects, scene components,
 * plain values and nulls, including the error each kind of miss raises. The sample classes publish
 * member tables that name their fields and properties, and injection works from those tables. Most
 * tests use the fixture's own container, while the global one gets a test of its own because it is
 * shared state.
 */
#include "CoreSceneFixture.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/KeyNotFoundError.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Core::Architecture;
using Hollowpine::Core::Common::KeyNotFoundError;

namespace
{
class ISpeedometer
{
public:
    virtual ~ISpeedometer() = default;
    virtual float Speed() const = 0;
};

// The virtual destructor makes the class polymorphic, so the real class of an object can be told
// through a Race pointer.
class Race
{
public:
    virtual ~Race() = default;
    int Laps = 3;
};
class SprintRace : public Race
{
};

class Speedometer : public Runtime::Component, public ISpeedometer
{
public:
    float Speed() const override { return 42.0f; }
};

// Turns a thrown message into a value that can be compared. A call that does not throw yields "no
// error", so a test expecting a message fails instead of passing unnoticed.
std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

// Members in declaration order: a property, then fields; one field private to the base.
class Consumer : public IHasMemberTable
{
public:
    std::shared_ptr<Race> GetRace() const { return _race; }
    void SetRace(std::shared_ptr<Race> race)
    {
        _race = std::move(race);
        // Leaves a trace that the value came through the setter and not by a direct write to
        // _race.
        Order.push_back("Race");
    }

    Runtime::Ref<Runtime::Transform> PlayerTransform;
    int Minimap = 0;
    std::vector<std::string> Order;

    const MemberTable& GetMemberTable() const override
    {
        // The property stands last here, yet injection handles it first: the kind of member
        // decides before the order in the table.
        static const MemberTable table = MemberTable::Of<Consumer>({
            Field("PlayerTransform", &Consumer::PlayerTransform, MemberAccess::Public,
                  InjectAttribute("Player")),
            Field("Minimap", &Consumer::Minimap, MemberAccess::Public, InjectAttribute("Minimap")),
            Field("_hidden", &Consumer::_hidden, MemberAccess::Private, InjectAttribute()),
            Property("Race", &Consumer::GetRace, &Consumer::SetRace, InjectAttribute()),
        });
        return table;
    }

    int Hidden() const { return _hidden; }

private:
    std::shared_ptr<Race> _race;
    int _hidden = 0;
};

// Declares no table of its own: the base's private field is not seen through it.
class DerivedConsumer : public Consumer
{
};
} // namespace

class IOCContainerTest : public CoreSceneTest
{
protected:
    IOCContainer ioc;
};

TEST_F(IOCContainerTest, LookupsMatchTheExactTypeAndId)
{
    auto sprint = std::make_shared<SprintRace>();
    std::shared_ptr<Race> asBase = sprint;
    ioc.Set(asBase); // its own class is SprintRace, whatever the pointer's type
    // Registration without a type argument files the object under its real class, so the lookup as
    // Race below fails although the pointer was a Race pointer.
    EXPECT_EQ(ioc.Get<SprintRace>(), sprint.get());
    EXPECT_NE(ErrorOf([&] { ioc.Get<Race>(); }).find("IOC missing instance for type: "), std::string::npos);

    auto& go = scene.CreateGameObject("Car");
    auto& speedometer = go.AddComponent<Speedometer>();
    ioc.Set(speedometer);
    EXPECT_EQ(ioc.Get<Speedometer>(), &speedometer);
    // Not found under an interface it implements unless registered under it.
    EXPECT_THROW(ioc.Get<ISpeedometer>("Player"), std::runtime_error);
    // Naming the type files the same component under the interface as well; the entry under
    // Speedometer stays as it was.
    ioc.Set<ISpeedometer>(speedometer, "Player");
    ASSERT_NE(ioc.Get<ISpeedometer>("Player"), nullptr);
    EXPECT_EQ(ioc.Get<ISpeedometer>("Player")->Speed(), 42.0f);

    // A later registration under the same type and ID wins; other IDs are apart.
    auto second = std::make_shared<SprintRace>();
    ioc.Set(second);
    EXPECT_EQ(ioc.Get<SprintRace>(), second.get());
    ioc.Set<int>(7, "Minimap");
    EXPECT_EQ(*ioc.Get<int>("Minimap"), 7);
    // With the type given, null is a legal registration: the lookup returns null and does not
    // raise the missing-instance error.
    ioc.Set<Race>(nullptr, "None");
    EXPECT_EQ(ioc.Get<Race>("None"), nullptr);

    // Scene objects read as none once destroyed.
    Runtime::Destroy(go);
    // The destroyed object is looked up after a frame has run. Both registrations then give null
    // instead of throwing, so callers have to test the result.
    engine.RunFrames(1);
    EXPECT_EQ(ioc.Get<Speedometer>(), nullptr);
    EXPECT_EQ(ioc.Get<ISpeedometer>("Player"), nullptr);
}

TEST_F(IOCContainerTest, MissingTypeAndMissingIdRaiseTheirErrors)
{
    // Nothing is registered for Race at this point, which gives the missing-instance message. Once
    // Race exists without that ID, the same lookup raises KeyNotFoundError instead.
    EXPECT_EQ(ErrorOf([&] { ioc.Get<Race>("Player"); }),
              "IOC missing instance for type: " + TypeName<Race>() + " ID:Player");
    ioc.Set(std::make_shared<Race>());
    EXPECT_THROW(ioc.Get<Race>("Player"), KeyNotFoundError);
    // Without a type argument the class is taken from the object, and an empty pointer has none to
    // offer.
    EXPECT_THROW(ioc.Set(std::shared_ptr<Race>()), std::invalid_argument);
}

TEST_F(IOCContainerTest, GlobalIsTheLatestContainerWhileItLives)
{
    auto menu = std::make_shared<IOCContainer>();
    IOCContainer::SetGlobal(menu);
    EXPECT_EQ(IOCContainer::Global(), menu);
    auto race = std::make_shared<IOCContainer>();
    IOCContainer::SetGlobal(race);
    EXPECT_EQ(IOCContainer::Global(), race);
    // The global slot does not keep its container alive. Once the last owner lets go it reads as
    // null, and it does not fall back to menu, which still exists.
    race.reset();
    EXPECT_EQ(IOCContainer::Global(), nullptr);
}

TEST_F(IOCContainerTest, InjectFillsPropertiesThenFieldsAndStopsAtTheFirstMissing)
{
    auto& player = scene.CreateGameObject("Player");
    auto race = std::make_shared<Race>();
    ioc.Set(race);
    ioc.Set<Runtime::Transform>(player.GetTransform(), "Player");

    // "Minimap" is missing: the property and the first field are filled, the error stops the rest.
    Consumer consumer;
    // No int is registered yet. The order is Race, PlayerTransform, Minimap; the third throws, so
    // _hidden is not reached and the earlier two keep their values.
    EXPECT_EQ(ErrorOf([&] { DI::Inject(consumer, ioc); }), "IOC missing instance for type: int ID:Minimap");
    EXPECT_EQ(consumer.GetRace(), race);
    EXPECT_EQ(consumer.PlayerTransform.Get(), &player.GetTransform());
    EXPECT_EQ(consumer.Order, std::vector<std::string>{"Race"});

    ioc.Set<int>(5, "Minimap");
    ioc.Set<int>(9);
    DI::Inject(consumer, ioc);
    EXPECT_EQ(consumer.Minimap, 5);
    EXPECT_EQ(consumer.Hidden(), 9); // [Inject] without ID looks up the empty ID
}

TEST_F(IOCContainerTest, BasePrivateFieldIsNotInjectedThroughADerivedObject)
{
    auto& player = scene.CreateGameObject("Player");
    ioc.Set(std::make_shared<Race>());
    ioc.Set<Runtime::Transform>(player.GetTransform(), "Player");
    ioc.Set<int>(5, "Minimap");
    // An int without ID is available, so the 0 expected from Hidden() is due to the field being
    // private to the base, not to a failed lookup.
    ioc.Set<int>(9);

    DerivedConsumer derived;
    DI::Inject(derived, ioc);
    EXPECT_EQ(derived.Minimap, 5);
    EXPECT_EQ(derived.Hidden(), 0);
    std::vector<std::string> names;
    for (const MemberInfo* field : DI::GetInjectableFields(derived))
        names.push_back(field->Name);
    // Race is left out because it is a property, and _hidden because it is private to Consumer.
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerTransform", "Minimap"}));
}

namespace
{
// Serves as the source of the copies. Its members carry no inject mark, and Length has no
// counterpart in RaceModel.
struct RaceRow : IHasMemberTable
{
    std::string Name = "Forest";
    int Laps = 5;
    float Length = 1.5f;
    const MemberTable& GetMemberTable() const override
    {
        static const MemberTable table = MemberTable::Of<RaceRow>({
            Field("Name", &RaceRow::Name, MemberAccess::Public),
            Field("Laps", &RaceRow::Laps, MemberAccess::Public),
            Field("Length", &RaceRow::Length, MemberAccess::Public),
        });
        return table;
    }
};

// Target with one marked member, Name. The table lists Laps as private although the field is
// public, so that mapping can be seen to ignore access.
struct RaceModel : IHasMemberTable
{
    std::string Name;
    int Laps = 0;
    int Minimap = 11;
    std::string Description = "unset";
    const std::string& GetDescription() const { return Description; }
    void SetDescription(const std::string& text) { Description = text; }
    const MemberTable& GetMemberTable() const override
    {
        static const MemberTable table = MemberTable::Of<RaceModel>({
            Property("Description", &RaceModel::GetDescription, &RaceModel::SetDescription),
            Field("Name", &RaceModel::Name, MemberAccess::Public, InjectAttribute()),
            Field("Laps", &RaceModel::Laps, MemberAccess::Private),
            Field("Minimap", &RaceModel::Minimap, MemberAccess::Public),
        });
        return table;
    }
};
} // namespace

TEST(DI, MapAndInjectCopyByNameAndLeaveTheRest)
{
    RaceRow row;
    RaceModel model;
    // Laps exists on both sides but is unmarked on the target, so it keeps 0 where Map below sets
    // it to 5.
    DI::Inject(model, row); // marked members only
    EXPECT_EQ(model.Name, "Forest");
    EXPECT_EQ(model.Laps, 0);

    RaceModel mapped;
    DI::Map(mapped, row); // every member, any access on the target
    EXPECT_EQ(mapped.Name, "Forest");
    EXPECT_EQ(mapped.Laps, 5);
    EXPECT_EQ(mapped.Minimap, 11);          // no such member on the row
    EXPECT_EQ(mapped.Description, "unset"); // nor this property

    RaceModel other;
    other.SetDescription("copied");
    // Naming a member copies it even though Description has no inject mark.
    DI::Inject(mapped, other, "Description");
    EXPECT_EQ(mapped.Description, "copied");
}
