// The models' members for the by-name copies from the design rows.
#include "game/models/application/AvatarItems.h"
#include "game/models/application/Car.h"
#include "game/models/application/CarItems.h"
#include "game/models/application/CarParams.h"
#include "game/models/application/CarSkin.h"
#include "game/models/application/Product.h"
#include "game/models/application/Race.h"

namespace Montaro::Models::Application
{

using Hollowpine::Core::Architecture::MemberTable;
using Hollowpine::Core::Architecture::PublicField;

// Called through the virtual interface, so code that holds only an IHasMemberTable still gets the
// list of the concrete type. Each entry pairs a text name with a member pointer. The compiler
// checks the pointer but not the text, so renaming a member leaves the string as it was, and the
// by-name copies go by that string.
const MemberTable& Product::GetMemberTable() const
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls build nothing. C++ runs this initialisation once even when several
    // threads arrive together.
    static const MemberTable table = MemberTable::Of<Product>({
        PublicField<Product>("ID", &Product::ID),
        PublicField<Product>("DBID", &Product::DBID),
        PublicField<Product>("Icon", &Product::Icon),
        PublicField<Product>("ProductType", &Product::ProductType),
    });
    return table;
}

// ProductID is not declared in Race itself but inherited from IProductID, and needs its own entry
// like the rest. A member added to Race gets no entry by itself: without a line here the table
// does not know it.
const MemberTable& Race::GetMemberTable() const
{
    // TrackVariant, Thumbnail, Minimap and Laps are all int, so a name paired with the wrong one
    // of these pointers would still compile.
    static const MemberTable table = MemberTable::Of<Race>({
        PublicField<Race>("ProductID", &Race::ProductID),
        PublicField<Race>("ID", &Race::ID),
        PublicField<Race>("Name", &Race::Name),
        PublicField<Race>("Map", &Race::Map),
        PublicField<Race>("TrackVariant", &Race::TrackVariant),
        PublicField<Race>("Thumbnail", &Race::Thumbnail),
        PublicField<Race>("Minimap", &Race::Minimap),
        PublicField<Race>("Laps", &Race::Laps),
    });
    return table;
}

// The static table belongs to this function alone, so it is built when a Car is first asked for
// it, independently of the other tables.
const MemberTable& Car::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<Car>({
        PublicField<Car>("ProductID", &Car::ProductID),
        PublicField<Car>("ID", &Car::ID),
        PublicField<Car>("DefaultSkin", &Car::DefaultSkin),
        PublicField<Car>("Name", &Car::Name),
        PublicField<Car>("Skins", &Car::Skins),
    });
    return table;
}

// The colour slots 0 to 2 each appear twice, once as UseColor and once as DefaultColor, and decals
// and roof items each have a Use entry and a Positions entry. A further slot would need both of
// its lines here.
const MemberTable& CarSkin::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarSkin>({
        PublicField<CarSkin>("ProductID", &CarSkin::ProductID),
        PublicField<CarSkin>("ID", &CarSkin::ID),
        PublicField<CarSkin>("CarTemplateID", &CarSkin::CarTemplateID),
        PublicField<CarSkin>("UseColor0", &CarSkin::UseColor0),
        PublicField<CarSkin>("UseColor1", &CarSkin::UseColor1),
        PublicField<CarSkin>("UseColor2", &CarSkin::UseColor2),
        PublicField<CarSkin>("UseDecals", &CarSkin::UseDecals),
        PublicField<CarSkin>("UseRoofItems", &CarSkin::UseRoofItems),
        PublicField<CarSkin>("DecalPositions", &CarSkin::DecalPositions),
        PublicField<CarSkin>("RoofItemPositions", &CarSkin::RoofItemPositions),
        PublicField<CarSkin>("DefaultColor0", &CarSkin::DefaultColor0),
        PublicField<CarSkin>("DefaultColor1", &CarSkin::DefaultColor1),
        PublicField<CarSkin>("DefaultColor2", &CarSkin::DefaultColor2),
    });
    return table;
}

// Has the same three names as CarRoofItem but cannot share its table, because the entries are
// typed on the class and point at that class's members.
const MemberTable& CarDecal::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarDecal>({
        PublicField<CarDecal>("ProductID", &CarDecal::ProductID),
        PublicField<CarDecal>("ID", &CarDecal::ID),
        PublicField<CarDecal>("StorageID", &CarDecal::StorageID),
    });
    return table;
}

// The third name is StorageID, where the avatar types have AssetID; a lookup by name does not
// treat the two as one.
const MemberTable& CarRoofItem::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarRoofItem>({
        PublicField<CarRoofItem>("ProductID", &CarRoofItem::ProductID),
        PublicField<CarRoofItem>("ID", &CarRoofItem::ID),
        PublicField<CarRoofItem>("StorageID", &CarRoofItem::StorageID),
    });
    return table;
}

// AssetID is the preset ID that AvatarFontPresets is indexed by, so it is listed apart from ID and
// ProductID and neither can stand in for it.
const MemberTable& AvatarFont::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<AvatarFont>({
        PublicField<AvatarFont>("ProductID", &AvatarFont::ProductID),
        PublicField<AvatarFont>("ID", &AvatarFont::ID),
        PublicField<AvatarFont>("AssetID", &AvatarFont::AssetID),
    });
    return table;
}

const MemberTable& AvatarBackground::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<AvatarBackground>({
        PublicField<AvatarBackground>("ProductID", &AvatarBackground::ProductID),
        PublicField<AvatarBackground>("ID", &AvatarBackground::ID),
        PublicField<AvatarBackground>("AssetID", &AvatarBackground::AssetID),
    });
    return table;
}

// ID is the only identifier here: unlike the car, skin and race tables there is no ProductID
// entry. A new tuning value needs both the member and a line in this list.
const MemberTable& CarParams::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarParams>({
        PublicField<CarParams>("ID", &CarParams::ID),
        PublicField<CarParams>("Acceleration", &CarParams::Acceleration),
        PublicField<CarParams>("BrakeEfficiency", &CarParams::BrakeEfficiency),
        PublicField<CarParams>("MaxSpeed", &CarParams::MaxSpeed),
        PublicField<CarParams>("SidewaysDragMultiplier", &CarParams::SidewaysDragMultiplier),
        PublicField<CarParams>("MaxSteerSpeed", &CarParams::MaxSteerSpeed),
        PublicField<CarParams>("SteerForce", &CarParams::SteerForce),
        PublicField<CarParams>("StartNitroFuel", &CarParams::StartNitroFuel),
        PublicField<CarParams>("NitroCapacity", &CarParams::NitroCapacity),
        PublicField<CarParams>("NitroConsumption", &CarParams::NitroConsumption),
        PublicField<CarParams>("NitroAcceleration", &CarParams::NitroAcceleration),
        PublicField<CarParams>("NitroRegeneration", &CarParams::NitroRegeneration),
        PublicField<CarParams>("NitroPerBottle", &CarParams::NitroPerBottle),
        PublicField<CarParams>("NitroPerDrivingPoint", &CarParams::NitroPerDrivingPoint),
        PublicField<CarParams>("DrivingPointPerActivity", &CarParams::DrivingPointPerActivity),
        PublicField<CarParams>("PointsDiscardThreshold", &CarParams::PointsDiscardThreshold),
        PublicField<CarParams>("MultiplierIncrement", &CarParams::MultiplierIncrement),
        PublicField<CarParams>("MaxMultiplier", &CarParams::MaxMultiplier),
        PublicField<CarParams>("NitroDuration", &CarParams::NitroDuration),
    });
    return table;
}

} // namespace Montaro::Models::Application
