/*
 * Builds the game design database from small CSV sheets and checks what survives the build. The
 * texts are parsed into typed tables first; the factory then copies the rows into models, drops
 * items whose product is missing or, if asked, unreleased, and throws when the data breaks a rule.
 * Later tests query the finished database, its colour palettes and the table parser alone. The
 * last one compares member names, since rows are copied to models by name.
 */
#include "game/core/data/CsvUtility.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "game/models/application/ProductIDExtension.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

using namespace Montaro::Models::Application;
namespace Rows = Montaro::Models::GoogleSpreadsheets;

namespace
{
// A small, complete set of sheets; each test edits what it needs.
struct Sheets
{
    // Product 2 gives its type as a number where the others use a name, so both forms have to
    // parse. The unreleased products are 11, 21, 31, 40, 50, 60 and 70, and the filter tests rely
    // on these.
    std::string Products =
        "ID,DBID,Icon,ProductType,Released\n"
        "1,1,0,Car,TRUE\n2,2,0,0,TRUE\n"
        "10,10,0,CarSkin,TRUE\n11,11,0,CarSkin,FALSE\n12,12,0,CarSkin,TRUE\n13,13,0,CarSkin,TRUE\n"
        "20,20,0,CarBodyColor,TRUE\n21,21,0,CarBodyColor,FALSE\n"
        "30,30,0,Race,TRUE\n31,31,0,Race,FALSE\n"
        "40,40,0,CarDecal,FALSE\n50,50,0,CarDecorations,FALSE\n"
        "60,60,0,AvatarFont,FALSE\n70,70,0,AvatarBG,FALSE";
    // Race 1 has a released product, race 2 an unreleased one, and race 3 points to product 99,
    // which has no row.
    std::string Races =
        "ID,ProductID,Name,Map,MapVariant,Laps,Thumbnail,Minimap\n"
        "1,30,A,Track_Harbour,1,3,0,0\n2,31,B,Track_Canyon,0,2,1,1\n3,99,C,Track_Ridge,0,1,2,2";
    std::string Cars = "ID,Name,ProductID,DefaultSkin\n5,Comet,1,1\n6,Vandal,2,0";
    // The first column opens a car's group, the rows below it with that column blank belong to the
    // same car, and an empty row ends the group. Car 5 thus gets products 10, 11 and 12, and car 6
    // gets 13.
    std::string CarSkins = "a,b,Rank,ProductID,CarTemplateID,DefaultColor0,DefaultColor1,DefaultColor2\n"
                           "5,,0,10,0,1,0,0\n,,1,11,1,0,0,0\n,,2,12,2,1,1,0\n,,,\n6,,0,13,3,0,1,0";
    // Decal 0 hangs on the unreleased product 40 and decal 1 on the released product 1, so the
    // filter has one to drop and one to keep.
    std::string CarDecals = "ID,ProductID,StorageID\n0,40,0\n1,1,1";
    std::string CarRoofItems = "ID,ProductID,StorageID\n0,50,0";
    // Both colours are for the body, but just colour 0 is for the thruster and just colour 1 for
    // the font, which gives palettes of different content.
    std::string Colors = "ID,ProductID,ColorCode,Body,Thruster,Font\n"
                         "0,20,#FF0000,TRUE,TRUE,FALSE\n1,21,#00FF0080,TRUE,FALSE,TRUE";
    std::string AvatarFonts = "ID,ProductID,AssetID\n0,60,0";
    std::string AvatarBackgrounds = "ID,ProductID,AssetID\n0,70,0\n1,2,1";
    std::string CarParams = "ID,MaxSpeed,DrivingPointPerActivity\n2,180.5,100";

    // Reads the texts as they are at the time of the call, so a test must edit its sheets first.
    Rows::Tables Parse() const
    {
        Rows::Tables t(true, "doc");
        t.Parse(Rows::Tables::ProductsGid, Products);
        t.Parse(Rows::Tables::RacesGid, Races);
        t.Parse(Rows::Tables::CarsGid, Cars);
        t.Parse(Rows::Tables::CarSkinsGid, CarSkins);
        t.Parse(Rows::Tables::CarDecalsGid, CarDecals);
        t.Parse(Rows::Tables::CarRoofItemsGid, CarRoofItems);
        t.Parse(Rows::Tables::ColorsGid, Colors);
        t.Parse(Rows::Tables::AvatarFontsGid, AvatarFonts);
        t.Parse(Rows::Tables::AvatarBackgroundsGid, AvatarBackgrounds);
        t.Parse(Rows::Tables::CarParamsGid, CarParams);
        return t;
    }
};
} // namespace

TEST(GameDesignDatabase, ReleaseFilterDropsItemsOfUnreleasedProductsButKeepsColours)
{
    auto db = GameDesignDatabaseFactory::Create(Sheets().Parse(), true);
    EXPECT_FALSE(db->Products.Contains(11));
    EXPECT_EQ(db->Races.Keys(), std::vector<int>{1}); // race 2 unreleased, race 3 has no product
    EXPECT_EQ(db->CarDecals.Keys(), std::vector<int>{1});
    EXPECT_TRUE(db->CarRoofItems.empty());
    EXPECT_TRUE(db->AvatarFonts.empty());
    EXPECT_EQ(db->AvatarBackgrounds.Keys(), std::vector<int>{1});
    ASSERT_TRUE(db->Colors);
    EXPECT_EQ(db->Colors->AllColors().Count(), 2u); // colour 1's product is unreleased: kept
    // The sheet's MapVariant column ends up in the member TrackVariant.
    EXPECT_EQ(db->Races.At(1).TrackVariant, 1);
    EXPECT_FLOAT_EQ(db->CarParams.At(2).MaxSpeed, 180.5f);
    EXPECT_EQ(db->CarParams.At(2).DrivingPointPerActivity, 100);
}

TEST(GameDesignDatabase, WithoutReleaseFilterItemsWithoutProductRowsAreStillDropped)
{
    auto db = GameDesignDatabaseFactory::Create(Sheets().Parse(), false);
    // Race 2 is back without the filter, but race 3 still goes, as there is no product 99 to
    // attach it to.
    EXPECT_EQ(db->Races.Keys(), (std::vector<int>{1, 2}));
    // The unreleased skin product 11 counts here, which gives three skins instead of two.
    EXPECT_EQ(db->Cars.At(5).Skins.size(), 3u);
    EXPECT_EQ(db->CarDecals.Keys(), (std::vector<int>{0, 1}));
}

TEST(GameDesignDatabase, UnreleasedSkinLeavesNoGap)
{
    auto db = GameDesignDatabaseFactory::Create(Sheets().Parse(), true);
    const Car& car = db->Cars.At(5);
    ASSERT_EQ(car.Skins.size(), 2u);
    // The ID comes from the Rank column and is kept when the list closes up, so a skin's ID and
    // its position in the list may differ.
    EXPECT_EQ(car.Skins[1].ID, 2); // the third skin moved up to position 1
    EXPECT_EQ(car.Skins[1].CarTemplateID, 2);
    EXPECT_EQ(car.Name, "Comet");
    EXPECT_EQ(car.DefaultSkin, 1);
}

TEST(GameDesignDatabase, RuleBreakingDataFailsTheBuild)
{
    struct Case
    {
        // A pointer to member names the sheet whose text the case replaces.
        std::string Sheets::*Sheet;
        const char* Text;
        const char* Why;
    };
    // The skin sheet has groups for cars 5 and 6 but none for 7. In the second case two colours
    // claim product 20, which would make a lookup by product ambiguous.
    const Case cases[] = {
        {&Sheets::Cars, "ID,Name,ProductID,DefaultSkin\n5,Comet,1,0\n7,Orphan,2,0",
         "car without a skin group"},
        {&Sheets::Colors, "ID,ProductID,ColorCode,Body\n0,20,#FFF,TRUE\n1,20,#000,TRUE",
         "repeated colour product"},
    };
    for (const Case& c : cases)
    {
        // A fresh set for each case, so one broken sheet cannot cause the failure expected of the
        // next.
        Sheets s;
        s.*c.Sheet = c.Text;
        EXPECT_THROW(GameDesignDatabaseFactory::Create(s.Parse(), true), DesignDataError) << c.Why;
    }
    // Tables into which no sheet was parsed are refused as well, rather than giving an empty
    // database.
    Rows::Tables missing(true, "doc");
    EXPECT_THROW(GameDesignDatabaseFactory::Create(missing, true), DesignDataError);
}

TEST(GameDesignDatabase, QueriesWalkInSheetOrder)
{
    Sheets s;
    // Both cars list skin product 13: the first car in sheet order wins.
    s.CarSkins = "a,b,Rank,ProductID\n5,,0,10\n,,1,13\n,,,\n6,,0,13";
    auto db = GameDesignDatabaseFactory::Create(s.Parse(), true);
    EXPECT_EQ(db->GetCarIDForCarSkinProductID(13), 5);
    ASSERT_NE(db->GetCarSkinForProductID(13), nullptr);
    // In car 5 the skin for product 13 has rank 1, in car 6 rank 0, so an ID of 1 proves that the
    // first car was used.
    EXPECT_EQ(db->GetCarSkinForProductID(13)->ID, 1);
    EXPECT_EQ(db->GetCarIDForCarSkinProductID(99), -1);
    EXPECT_EQ(db->GetCarSkinForProductID(99), nullptr);
    EXPECT_EQ(db->GetCarIDForCarProductID(2), 6);
    // Product 10 belongs to a skin, not to a car, so the search by car product finds nothing.
    EXPECT_EQ(db->GetCarIDForCarProductID(10), -1);
    // Background 0 went with its unreleased product 70, which leaves the product of background 1.
    EXPECT_EQ(ProductIDExtension::GetProductIDs(db->AvatarBackgrounds), std::vector<int>{2});
}

TEST(ColorsPalette, LookupsFallBackToColourZero)
{
    auto db = GameDesignDatabaseFactory::Create(Sheets().Parse(), true);
    // The palettes are reached through the database, so `db` must stay alive as long as these
    // pointers are used.
    const Colors& colors = *db->Colors;
    const ColorsPalette* body = colors.GetPalette(Colors::PaletteType::Body);
    ASSERT_NE(body, nullptr);
    struct Case
    {
        int ID;
        int Expected;
    };
    // A missing, a negative and a far too large ID all end at colour 0, so an ID needs no range
    // check before the call.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{-1, 0}, Case{1000, 0}})
        EXPECT_EQ(body->GetColor(c.ID)->ID, c.Expected) << c.ID;
    // The lookup by product falls back in the same way: 21 is colour 1, and the unknown 999 gives
    // colour 0.
    EXPECT_EQ(body->GetProductIDColor(21)->ID, 1);
    EXPECT_EQ(body->GetProductIDColor(999)->ID, 0);
    EXPECT_EQ(body->GetProductIDs(), (std::vector<int>{20, 21}));
    EXPECT_EQ(colors.GetPalette(Colors::PaletteType::Thruster)->Count(), 1u);
    const ColorsPalette* font = colors.GetPalette(Colors::PaletteType::Font);
    EXPECT_EQ(font->Count(), 1u);
    // The font palette holds only colour 1, so colour 0 is absent: a lookup gives none, not a crash.
    EXPECT_EQ(font->GetColor(0), nullptr);
    // The code #00FF0080 carries alpha in its last two digits: hexadecimal 80 is 128, so alpha is
    // 128 / 255, about 0.5.
    Runtime::Color green = colors.GetColor(1)->Color;
    EXPECT_FLOAT_EQ(green.g, 1.0f);
    EXPECT_NEAR(green.a, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(colors.GetProductIDColor(20)->Color.r, 1.0f);
}

TEST(Tables, SheetFailureLeavesTheTableAsItWas)
{
    Rows::Tables t(true, "doc");
    t.Parse(Rows::Tables::CarsGid, "ID,Name\n1,a");
    // The repeated ID makes the whole sheet fail. The table from the first parse, with its single
    // row, stays in place.
    EXPECT_THROW(t.Parse(Rows::Tables::CarsGid, "ID,Name\n1,a\n1,b"), Hollowpine::Core::Data::CsvError);
    ASSERT_TRUE(t.Cars);
    EXPECT_EQ(t.Cars->Count(), 1u);
    // Car 1 opens a second group after the empty row, which is refused. As no skins were parsed
    // before, the table stays unset.
    EXPECT_THROW(t.Parse(Rows::Tables::CarSkinsGid, "a,b,Rank,ProductID\n1,,0,1\n,,,\n1,,0,2"),
                 Hollowpine::Core::Data::CsvError);
    EXPECT_FALSE(t.CarSkins);
    // An unknown sheet ID is the caller's mistake, so it throws a different type than bad sheet
    // content does.
    EXPECT_THROW(t.Parse("42", "ID\n1"), std::invalid_argument);
}

TEST(Tables, RaceVariantColumnNames)
{
    struct Case
    {
        const char* Header;
        int Variant;
    };
    // Two exact spellings of the column are understood. With other capitals the sheet still
    // parses, but the variant stays 0 without an error.
    for (Case c :
         {Case{"MapVariant", 4}, Case{"TrackVariant", 4}, Case{"mapVariant", 0}, Case{"TRACKVARIANT", 0}})
    {
        Rows::Tables t(true, "doc");
        t.Parse(Rows::Tables::RacesGid, std::string("ID,") + c.Header + "\n1,4");
        EXPECT_EQ(t.Races->At(1).TrackVariant, c.Variant) << c.Header;
    }
}

namespace
{
// The names are copied into strings, so the temporary object passed in may be gone before the set
// is used.
std::set<std::string> FieldNames(const Hollowpine::Core::Architecture::IHasMemberTable& object)
{
    std::set<std::string> names;
    for (const auto* field : Hollowpine::Core::Architecture::DI::GetFields(object))
        names.insert(field->Name);
    return names;
}

// Every model member but `modelOnly` has a row member of its name, so the by-name copy leaves
// nothing at its default.
template <class TModel, class TRow> void ExpectMembersLineUp(std::set<std::string> modelOnly)
{
    const auto rowNames = FieldNames(TRow{});
    for (const auto& name : FieldNames(TModel{}))
        EXPECT_TRUE(modelOnly.contains(name) || rowNames.contains(name))
            << typeid(TModel).name() << " " << name;
}
} // namespace

TEST(GameDesignDatabase, EveryModelMemberIsCopiedFromItsRow)
{
    ExpectMembersLineUp<Product, Rows::Product>({});
    ExpectMembersLineUp<Race, Rows::Race>({});
    // Skins come from a sheet of their own, and a skin's ID comes from its rank, so neither has a
    // row member of that name. A new model member needs a row member of the same name or an entry
    // here.
    ExpectMembersLineUp<Car, Rows::Car>({"Skins"});
    ExpectMembersLineUp<CarSkin, Rows::CarSkin>({"ID"});
    ExpectMembersLineUp<CarDecal, Rows::CarDecal>({});
    ExpectMembersLineUp<CarRoofItem, Rows::CarRoofItem>({});
    ExpectMembersLineUp<AvatarFont, Rows::AvatarFont>({});
    ExpectMembersLineUp<AvatarBackground, Rows::AvatarBackground>({});
    ExpectMembersLineUp<CarParams, Rows::CarParams>({});

    // Checks that values really travel with the names, for whole numbers and for fractions.
    Rows::CarParams row;
    row.ID = 7;
    row.NitroDuration = 3.5f;
    row.DrivingPointPerActivity = 40;
    const auto model = ToModel<CarParams>(row);
    EXPECT_EQ(model.ID, 7);
    EXPECT_FLOAT_EQ(model.NitroDuration, 3.5f);
    EXPECT_EQ(model.DrivingPointPerActivity, 40);
}
