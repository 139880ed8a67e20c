/*
 * Drives a ghost manager through start, recording and stop in a headless engine with a fixed step
 * of 1/60 s, so a number of engine frames stands for a known stretch of game time. Driver and car
 * models go in at the start; stopping yields an optional record, which is checked field by field
 * and turned back into models. A delayed stop delivers the same optional through a callback. The
 * last test needs no engine and covers avatar packing, copying and the change events.
 */
#include "game/ghosts/GhostManager.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/application/CarData.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::Application;

namespace
{
// Adds nothing to Component; it gives the manager a component on a scene object to be built with.
class Holder : public Runtime::Component
{
};

std::shared_ptr<UserProfile> Driver()
{
    auto user = std::make_shared<UserProfile>();
    user->Id = 0x1'0000'002Aull; // only the low 32 bits travel in a ghost
    user->SetUsername("Ann");
    user->Avatar = std::make_shared<UserAvatar>(7, 2, 3, 4, 5);
    return user;
}

// The nine numbers all differ, so a record that swaps two of them cannot pass.
std::shared_ptr<CarData> Car()
{
    auto car = std::make_shared<CarData>();
    car->CarID = 3;
    car->Graphics->SetSkinID(2);
    car->Graphics->SetColor0(4);
    car->Graphics->SetColor1(7);
    car->Graphics->SetColor2(9);
    car->Graphics->Decal = std::make_shared<ItemOnPosition>(1, 5);
    car->Graphics->RoofItem = std::make_shared<ItemOnPosition>(6, 8);
    return car;
}

class GhostManagerTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: the engine exists before the scene
    // is created and outlives the manager, and the holder exists before the manager is given it.
    Runtime::Engine Engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& Scene = Runtime::SceneManager::CreateScene("Race");
    Runtime::GameObject& HolderObject = Scene.CreateGameObject("Ghosts");
    Holder& RoutineHolder = HolderObject.AddComponent<Holder>();
    Runtime::GameObject& PlayerCar = Scene.CreateGameObject("Player");
    GhostManager Manager{RoutineHolder};
};
} // namespace

TEST_F(GhostManagerTest, PacksTheDriverTheCarAndTheFrames)
{
    Manager.StartRecord(Driver(), Car(), PlayerCar, 0.1f);
    // 30 steps of 1/60 s make 0.5 s of recording.
    Engine.RunFrames(30);
    const auto record = Manager.StopRecord(65.4321f);
    ASSERT_TRUE(record.has_value());
    // 0x1'0000'002A cut to its low 32 bits is 0x2A, which is 42.
    EXPECT_EQ(record->RacerId, 42);
    EXPECT_EQ(record->RacerName, "Ann");
    EXPECT_EQ(record->RacerNumberData, 0x0702030405000000ull);
    EXPECT_EQ(record->CarId, 3);
    EXPECT_EQ(record->CarSkinID, 2);
    EXPECT_EQ(record->CarColorPrimaryId, 4);
    EXPECT_EQ(record->CarColorSecondaryId, 7);
    EXPECT_EQ(record->CarColorTertiaryId, 9);
    EXPECT_EQ(record->CarDecalID, 1);
    EXPECT_EQ(record->CarDecalPositionsVariantID, 5);
    EXPECT_EQ(record->CarRoofDecorationID, 6);
    EXPECT_EQ(record->CarRoofDecorationPositionsVariantID, 8);
    EXPECT_EQ(record->RaceTime, 65.4321f);
    EXPECT_EQ(record->Frames.size(), 4u); // 0, 0.25, ~0.5 and the last one at stop

    // The record's look and avatar come back as the player models.
    const auto car = GhostRecordFileData::GetCarData(*record);
    EXPECT_EQ(car->CarID, 3);
    EXPECT_EQ(car->Graphics->SkinID(), 2);
    EXPECT_EQ(car->Graphics->Color2(), 9);
    EXPECT_EQ(car->Graphics->Decal->ID(), 1);
    EXPECT_EQ(car->Graphics->Decal->Position(), 5);
    EXPECT_EQ(car->Graphics->RoofItem->ID(), 6);
    EXPECT_EQ(car->Graphics->RoofItem->Position(), 8);
    const auto avatar = GhostRecordFileData::GetUserAvatar(*record);
    EXPECT_EQ(AvatarHelper::EncodeAvatar(avatar.get()), 0x0702030405000000ull);
}

TEST_F(GhostManagerTest, NothingRecordedGivesNone)
{
    EXPECT_FALSE(Manager.StopRecord(10.0f).has_value());
}

TEST_F(GhostManagerTest, DelayedStopWaitsGameTimeAndCallsBackOnce)
{
    Manager.StartRecord(DriverData{Driver(), Car()}, PlayerCar, 0.1f);
    Engine.RunFrames(60);
    std::vector<std::optional<GhostRecordFileData>> results;
    Manager.StopRecordDelayed(1.0f, 1.0f,
                              [&](std::optional<GhostRecordFileData> r) { results.push_back(r); });
    // 55 steps are about 0.92 s, short of the one-second delay, so the recorder must still be on;
    // 10 more steps pass it.
    Engine.RunFrames(55);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Manager.Recorder()->IsRecording());
    Engine.RunFrames(10);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].has_value());
    EXPECT_NEAR(results[0]->Frames.back().Time, 2.0f, 0.1f); // the second after the finish is recorded
    EXPECT_EQ(results[0]->RaceTime, 1.0f);

    // With nothing recording, the callback still comes, with none.
    Manager.StopRecordDelayed(1.0f, 0.5f,
                              [&](std::optional<GhostRecordFileData> r) { results.push_back(r); });
    // 40 steps are about 0.67 s, enough for the 0.5 s delay in the second argument.
    Engine.RunFrames(40);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].has_value());
}

TEST(AvatarHelperModels, EncodesDecodesAndCopiesThroughTheSetters)
{
    EXPECT_EQ(AvatarHelper::EncodeAvatar(nullptr), AvatarHelper::DefaultAvatarCode);
    const auto byDefault = AvatarHelper::GetDefaultAvatar();
    EXPECT_EQ(AvatarHelper::EncodeAvatar(byDefault.get()), 0x0101010101000000ull);

    UserAvatar target;
    int changes = 0;
    std::vector<int> numbers;
    auto any = target.OnAnyChange.SubscribeScoped([&] { ++changes; });
    auto number = target.OnNumberChange.SubscribeScoped([&](int n) { numbers.push_back(n); });
    // All five values differ from the ones the target starts with, so the general event fires five
    // times, while the number event fires once, with the new number.
    AvatarHelper::DecodeAvatar(target, 0x0702030405000000ull);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(numbers, std::vector<int>{7});
    // Four of the five values are equal to the target's, and setting an equal value raises no
    // event.
    AvatarHelper::Copy(UserAvatar(7, 2, 3, 4, 9), target);
    EXPECT_EQ(changes, 6); // only the outline colour changed
    EXPECT_EQ(target.OutlineColorID(), 9);
    // 255 and 0 come back as they are, with no range limit applied at either end.
    const auto decoded = AvatarHelper::DecodeAvatar(0xFF00000000000000ull);
    EXPECT_EQ(decoded->Number(), 255);
    EXPECT_EQ(decoded->FontID(), 0);
}
