/*
 * Tests the player's own data: the garage with its cars and selected slot, its stored JSON form,
 * and the events the models raise. Each fixture test points the default preferences at a file in
 * its own temporary directory, which GarageData then loads from and saves to. The storage tests
 * often open that file a second time to see what really reached the disk. The event tests
 * subscribe first, then change values, and compare the recorded calls, including their order.
 */
#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/GarageData.h"
#include "game/models/application/ProductData.h"
#include "game/models/application/SelectedCar.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::Application;

namespace
{
// Gives each skin colours that can be traced back to it: the first is 10 × id + rank, so skin 1 of
// car 3 has 31. A wrong car or a wrong skin shows up in the number.
Car DesignCar(int id, std::string name, int defaultSkin = 0)
{
    Car car;
    car.ID = id;
    car.Name = std::move(name);
    car.DefaultSkin = defaultSkin;
    for (int rank = 0; rank < 3; ++rank)
    {
        CarSkin skin;
        skin.ID = rank;
        skin.DefaultColor0 = 10 * id + rank;
        skin.DefaultColor1 = rank;
        skin.DefaultColor2 = 5;
        car.Skins.push_back(skin);
    }
    return car;
}

std::shared_ptr<CarData> Named(const char* name)
{
    auto car = std::make_shared<CarData>();
    car->Name = name;
    return car;
}

// A fresh preferences file per test.
class PlayerData : public ::testing::Test
{
protected:
    // Load and Save take no path, so the default file has to be replaced before the test body
    // runs.
    void SetUp() override { Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json"); }
    Runtime::PlayerPrefs& Prefs() { return Runtime::PlayerPrefs::Default(); }
    TestSupport::TempDir _dir;
};

// Writes both kinds of event into one list, so a test can check the order between them. The
// handlers hold the journal's address: it must not be moved, and must still exist whenever the
// garage raises an event.
struct Journal
{
    std::vector<std::string> Lines;
    void Watch(GarageData& garage)
    {
        garage.OnCarSelected.Subscribe(
            [this](int slot, std::shared_ptr<CarData> car)
            { Lines.push_back("selected " + std::to_string(slot) + " " + car->Name); });
        garage.OnCarRemoved.Subscribe(
            [this](int slot, std::shared_ptr<CarData> car)
            { Lines.push_back("removed " + std::to_string(slot) + " " + car->Name); });
    }
};
} // namespace

TEST_F(PlayerData, StoredGarageFormIsExact)
{
    GarageData garage;
    // The car starts with its default skin and that skin's colours, which is why the text below
    // has SkinID 1 and the colours 31, 1 and 5.
    garage.AddCar(DesignCar(3, "Bison", 1));
    auto second = std::make_shared<CarData>();
    // The quotes in the name check that it is escaped when stored and restored when loaded.
    second->Name = "Wisp \"2\"";
    second->CarID = 4;
    second->Graphics->SetColor2(2);
    second->Graphics->Decal->SetID(1);
    second->Graphics->RoofItem->SetPosition(1);
    garage.AddCar(second);
    garage.SetSelectedSlot(1);
    garage.Save();
    // Compared character by character, so renaming, adding or reordering a stored member fails
    // here. Such a change also affects garages that players have already saved.
    const std::string expected =
        R"({"Cars":[{"Name":"Bison","CarID":3,"Graphics":{"SkinID":1,"Color0":31,"Color1":1,"Color2":5,)"
        R"("Decal":{"ID":0,"Position":0},"RoofItem":{"ID":0,"Position":0}}},)"
        R"({"Name":"Wisp \"2\"","CarID":4,"Graphics":{"SkinID":0,"Color0":0,"Color1":0,"Color2":2,)"
        R"("Decal":{"ID":1,"Position":0},"RoofItem":{"ID":0,"Position":1}}}],"SelectedSlot":1})";
    // A second PlayerPrefs on the same file reads the disk, which shows that Save wrote the data
    // out and did not just keep it in memory.
    EXPECT_EQ(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").GetString("GARAGE"), expected);

    auto loaded = GarageData::Load();
    ASSERT_TRUE(loaded);
    // Writing the loaded garage again must give the same text, so no member is lost on the way in.
    EXPECT_EQ(loaded->ToJson(), expected);
    EXPECT_EQ(loaded->SelectedSlot(), 1);
    EXPECT_EQ(loaded->GetSelectedCar()->Name, "Wisp \"2\"");
}

TEST_F(PlayerData, AbsentGarageLoadsAsNone)
{
    // Null, not an empty garage, so a caller can tell that nothing has been stored yet.
    EXPECT_EQ(GarageData::Load(), nullptr);
}

TEST_F(PlayerData, MissingMembersKeepDefaults)
{
    // Absent members, a null Decal, an empty car and an unknown member are all accepted. Values of
    // the wrong type are not, as the next test shows.
    Prefs().SetString("GARAGE",
                      R"({"Cars":[{"CarID":3,"Graphics":{"Color1":7,"Decal":null}},{}],"Extra":1})");
    auto garage = GarageData::Load();
    ASSERT_TRUE(garage);
    ASSERT_EQ(garage->Cars().size(), 2u);
    EXPECT_EQ(garage->Cars()[0]->CarID, 3);
    EXPECT_EQ(garage->Cars()[0]->Graphics->Color1(), 7);
    // The null in the text leaves the default decal in place, so the pointer can still be
    // followed.
    EXPECT_EQ(garage->Cars()[0]->Graphics->Decal->ID(), 0);
    EXPECT_EQ(garage->SelectedSlot(), 0);
}

TEST_F(PlayerData, UnreadableGarageIsKeptAsideAndLogged)
{
    // The first texts have the wrong shape or type; the later ones hold numbers that do not fit an
    // int. Plain conversion could turn 4294967297, which is 2^32 + 1, into 1, and 2.9 into 2, so
    // these must be refused instead of loading as another car. -2147483649 is one below the
    // smallest 32-bit int.
    const char* texts[] = {"not json",
                           "[1,2]",
                           R"({"Cars":5})",
                           R"({"Cars":[{"CarID":"three"}]})",
                           R"({"Cars":[{"Graphics":[]}]})",
                           R"({"SelectedSlot":"x"})",
                           R"({"Cars":[{"CarID":4294967297}]})",
                           R"({"Cars":[{"CarID":2.9}]})",
                           R"({"Cars":[{"CarID":1e30}]})",
                           R"({"Cars":[{"Graphics":{"Color1":-2147483649}}]})",
                           R"({"Cars":[{"Graphics":{"Decal":{"ID":0.5}}}]})",
                           R"({"SelectedSlot":1e300})"};
    int n = 0;
    for (const char* text : texts)
    {
        Prefs().SetString("GARAGE", text);
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        Runtime::ScopedLogCapture log;
        EXPECT_EQ(GarageData::Load(), nullptr) << text;
        EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "The stored garage cannot be read")) << text;
        ++n;
        // All texts go through the same preferences file, so the names run on: no number for the
        // first, then _2, _3 and so forth. No earlier text is overwritten.
        std::string aside = n == 1 ? "GARAGE_UNREADABLE" : "GARAGE_UNREADABLE_" + std::to_string(n);
        Runtime::PlayerPrefs reread(_dir.Path() / "prefs.json");
        EXPECT_EQ(reread.GetString(aside), text);
        // The unreadable entry is moved, not copied, and the file on disk already shows it.
        EXPECT_FALSE(reread.HasKey("GARAGE"));
    }
}

TEST_F(PlayerData, GarageStoredAsANumberIsKeptAsideAsItsText)
{
    // The entry exists but is not a string. It is kept aside all the same, turned into text.
    Prefs().SetInt("GARAGE", 42);
    EXPECT_EQ(GarageData::Load(), nullptr);
    EXPECT_EQ(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").GetString("GARAGE_UNREADABLE"), "42");
}

TEST_F(PlayerData, StoredSelectionOutsideTheGarageFallsBackToSlotZero)
{
    // Two cars allow slots 0 and 1. A stored 9 does not make the garage unreadable; the cars load
    // and just the selection is reset.
    Prefs().SetString("GARAGE", R"({"Cars":[{"Name":"a"},{"Name":"b"}],"SelectedSlot":9})");
    EXPECT_EQ(GarageData::Load()->SelectedSlot(), 0);
}

TEST_F(PlayerData, FirstStartTakesDesignCarsOneToFourNotSaved)
{
    GameDesignDatabase gdd;
    // Added out of order, with ID 3 missing and 7 outside the range. The garage must come out in
    // the order 1, 2, 4, with no gap for 3 and without 7.
    gdd.Cars.Add(4, DesignCar(4, "Wisp"));
    gdd.Cars.Add(2, DesignCar(2, "Vandal", 2));
    gdd.Cars.Add(1, DesignCar(1, "Comet"));
    gdd.Cars.Add(7, DesignCar(7, "Extra"));
    auto garage = GarageData::CreateDefault(gdd);
    ASSERT_EQ(garage->Cars().size(), 3u);
    EXPECT_EQ(garage->Cars()[0]->Name, "Comet");
    EXPECT_EQ(garage->Cars()[1]->Name, "Vandal");
    EXPECT_EQ(garage->Cars()[2]->Name, "Wisp");
    const CarGraphics& g = *garage->Cars()[1]->Graphics;
    EXPECT_EQ(g.SkinID(), 2);
    // Car 2 with default skin 2 gives 10 × 2 + 2 = 22.
    EXPECT_EQ(g.Color0(), 22); // the default colours of the default skin
    EXPECT_EQ(g.Color1(), 2);
    EXPECT_EQ(g.Color2(), 5);
    EXPECT_EQ(garage->SelectedSlot(), 0);
    // Checked in memory and on disk: the default garage is not stored until something calls Save.
    EXPECT_FALSE(Prefs().HasKey("GARAGE"));
    EXPECT_FALSE(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").HasKey("GARAGE"));
}

TEST_F(PlayerData, SelectionIgnoresUnchangedAndOutOfRangeSlots)
{
    GarageData garage;
    for (const char* name : {"a", "b", "c"})
        garage.AddCar(Named(name));
    Journal journal;
    journal.Watch(garage);
    // Slot 0 is selected from the start, 3 is one past the last of three cars, and -1 lies below
    // the first.
    garage.SetSelectedSlot(0);
    garage.SetSelectedSlot(3);
    garage.SetSelectedSlot(-1);
    EXPECT_TRUE(journal.Lines.empty());
    garage.SetSelectedSlot(2);
    EXPECT_EQ(journal.Lines, std::vector<std::string>{"selected 2 c"});
}

TEST_F(PlayerData, RemovingCars)
{
    {
        GarageData garage;
        for (const char* name : {"a", "b", "c"})
            garage.AddCar(Named(name));
        garage.SetSelectedSlot(2);
        Journal journal;
        journal.Watch(garage);
        // Removing the selected last car moves the selection to slot 1. Listeners hear of the new
        // selection before the removal, and the removal still names the old slot 2.
        garage.RemoveCar(2);
        EXPECT_EQ(journal.Lines, (std::vector<std::string>{"selected 1 b", "removed 2 c"}));
        // Slot 5 does not exist, so nothing is removed and nothing is reported.
        garage.RemoveCar(5);
        EXPECT_EQ(journal.Lines.size(), 2u);
    }
    {
        GarageData garage;
        for (const char* name : {"a", "b", "c", "d"})
            garage.AddCar(Named(name));
        garage.SetSelectedSlot(2);
        Journal journal;
        journal.Watch(garage);
        // The selection is a slot number, not a car. With "a" gone the others move down one place,
        // so slot 2 now holds "d" instead of "c", and the removal is the one event raised.
        garage.RemoveCar(0);
        EXPECT_EQ(garage.SelectedSlot(), 2);
        EXPECT_EQ(garage.GetSelectedCar()->Name, "d");
        EXPECT_EQ(journal.Lines, std::vector<std::string>{"removed 0 a"});
    }
}

TEST_F(PlayerData, SelectionGoesIntoTheApplicationRegistry)
{
    // Without an application object the query gives null, so it may be called this early.
    EXPECT_EQ(SelectedCar::SelectedCarData(), nullptr); // no application object yet
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    auto& scene = Runtime::SceneManager::CreateScene("Boot");
    scene.CreateGameObject("App").AddComponent<MontaroApp>();
    GarageData garage;
    garage.AddCar(Named("a"));
    garage.AddCar(Named("b"));
    // Announces the current slot although it has not changed; SetSelectedSlot(0) would be ignored
    // here.
    garage.InvokeSelectCarEvent();
    // Shared pointers compare by address, so the registry must hold the garage's own car object,
    // not a copy of it.
    EXPECT_EQ(SelectedCar::SelectedCarData(), garage.Cars()[0]);
    garage.SetSelectedSlot(1);
    EXPECT_EQ(SelectedCar::SelectedCarData(), garage.Cars()[1]);
    GarageData empty;
    Runtime::ScopedLogCapture log;
    empty.InvokeSelectCarEvent(); // nothing to select: the previous entry stays
    EXPECT_EQ(SelectedCar::SelectedCarData(), garage.Cars()[1]);
}

TEST(ModelEvents, RaisedOnlyOnRealChangesExceptProductSelection)
{
    CarGraphics g;
    std::vector<std::pair<int, int>> colors;
    std::vector<int> skins;
    g.OnColorChanged.Subscribe([&](int slot, int id) { colors.push_back({slot, id}); });
    g.OnSkinIDChanged.Subscribe([&](int id) { skins.push_back(id); });
    // The colours start at 0, so this sets no new value and raises nothing. The calls that follow
    // each report their own slot number with the new ID.
    g.SetColor1(0);
    g.SetColor1(4);
    g.SetColor0(4);
    g.SetColor2(9);
    g.SetSkinID(0);
    g.SetSkinID(2);
    EXPECT_EQ(colors, (std::vector<std::pair<int, int>>{{1, 4}, {0, 4}, {2, 9}}));
    EXPECT_EQ(skins, std::vector<int>{2});

    int itemChanges = 0;
    g.Decal->OnChanged.Subscribe([&] { ++itemChanges; });
    g.Decal->SetID(0);
    g.Decal->SetID(3);
    g.Decal->SetPosition(1);
    g.Decal->SetPosition(1);
    // Of the four calls, the ID going to 3 and the first move to position 1 are changes; the other
    // two repeat the current value.
    EXPECT_EQ(itemChanges, 2);

    ProductData product;
    std::vector<bool> selected;
    product.OnSelectedChanged.Subscribe([&](bool s) { selected.push_back(s); });
    product.SetSelected(true);
    product.SetSelected(true);
    // Selection is reported on each call even when the value stays the same, so listeners must
    // cope with repeats.
    EXPECT_EQ(selected, (std::vector<bool>{true, true}));

    UserProfile profile;
    std::vector<std::string> names;
    profile.OnNicknameChanged.Subscribe([&](const std::string& n) { names.push_back(n); });
    profile.SetUsername("Ada");
    profile.SetUsername("Ada");
    // The second call sets the same name and stays silent.
    EXPECT_EQ(names, std::vector<std::string>{"Ada"});

    UserAvatar& avatar = *profile.Avatar;
    EXPECT_EQ(avatar.Number(), 1);
    EXPECT_EQ(avatar.OutlineColorID(), 1);
    std::vector<std::string> avatarEvents;
    avatar.OnFontIDChange.Subscribe([&](int v) { avatarEvents.push_back("font " + std::to_string(v)); });
    avatar.OnAnyChange.Subscribe([&] { avatarEvents.push_back("any"); });
    avatar.SetFontID(1);
    avatar.SetFontID(3);
    avatar.SetNumber(42);
    // SetFontID(1) raises nothing, as 1 is already the font. A real font change raises its own
    // event first and the general one after it; the number change adds the second "any".
    EXPECT_EQ(avatarEvents, (std::vector<std::string>{"font 3", "any", "any"}));
}
