#include "game/models/spreadsheets/SheetRows.h"

#include <array>

namespace Montaro::Models::GoogleSpreadsheets
{

std::span<const CsvProperty<Product>> Product::CsvProperties()
{
    static const std::array<CsvProperty<Product>, 5> props = {
        CSV_PROPERTY(Product, ID), CSV_PROPERTY(Product, DBID), CSV_PROPERTY(Product, Icon),
        CSV_PROPERTY(Product, ProductType), CSV_PROPERTY(Product, Released)};
    return props;
}

std::span<const CsvProperty<Race>> Race::CsvProperties()
{
    static const std::array<CsvProperty<Race>, 8> props = {
        CSV_PROPERTY(Race, ID),
        CSV_PROPERTY(Race, ProductID),
        CSV_PROPERTY(Race, Name),
        CSV_PROPERTY(Race, Map),
        CSV_PROPERTY_COLUMN(Race, TrackVariant, "MapVariant"),
        CSV_PROPERTY(Race, Laps),
        CSV_PROPERTY(Race, Thumbnail),
        CSV_PROPERTY(Race, Minimap)};
    return props;
}

std::span<const CsvProperty<Car>> Car::CsvProperties()
{
    static const std::array<CsvProperty<Car>, 4> props = {CSV_PROPERTY(Car, ID), CSV_PROPERTY(Car, Name),
                                                          CSV_PROPERTY(Car, ProductID),
                                                          CSV_PROPERTY(Car, DefaultSkin)};
    return props;
}

std::span<const CsvProperty<CarSkin>> CarSkin::CsvProperties()
{
    static const std::array<CsvProperty<CarSkin>, 13> props = {
        CSV_PROPERTY(CarSkin, Rank),           CSV_PROPERTY(CarSkin, ProductID),
        CSV_PROPERTY(CarSkin, CarTemplateID),  CSV_PROPERTY(CarSkin, UseColor0),
        CSV_PROPERTY(CarSkin, UseColor1),      CSV_PROPERTY(CarSkin, UseColor2),
        CSV_PROPERTY(CarSkin, UseDecals),      CSV_PROPERTY(CarSkin, UseRoofItems),
        CSV_PROPERTY(CarSkin, DecalPositions), CSV_PROPERTY(CarSkin, RoofItemPositions),
        CSV_PROPERTY(CarSkin, DefaultColor0),  CSV_PROPERTY(CarSkin, DefaultColor1),
        CSV_PROPERTY(CarSkin, DefaultColor2)};
    return props;
}

std::span<const CsvProperty<CarDecal>> CarDecal::CsvProperties()
{
    static const std::array<CsvProperty<CarDecal>, 3> props = {
        CSV_PROPERTY(CarDecal, ID), CSV_PROPERTY(CarDecal, ProductID), CSV_PROPERTY(CarDecal, StorageID)};
    return props;
}

std::span<const CsvProperty<CarRoofItem>> CarRoofItem::CsvProperties()
{
    static const std::array<CsvProperty<CarRoofItem>, 3> props = {CSV_PROPERTY(CarRoofItem, ID),
                                                                  CSV_PROPERTY(CarRoofItem, ProductID),
                                                                  CSV_PROPERTY(CarRoofItem, StorageID)};
    return props;
}

std::span<const CsvProperty<Color>> Color::CsvProperties()
{
    static const std::array<CsvProperty<Color>, 6> props = {
        CSV_PROPERTY(Color, ID),   CSV_PROPERTY(Color, ProductID), CSV_PROPERTY(Color, ColorCode),
        CSV_PROPERTY(Color, Body), CSV_PROPERTY(Color, Thruster),  CSV_PROPERTY(Color, Font)};
    return props;
}

std::span<const CsvProperty<AvatarFont>> AvatarFont::CsvProperties()
{
    static const std::array<CsvProperty<AvatarFont>, 3> props = {
        CSV_PROPERTY(AvatarFont, ID), CSV_PROPERTY(AvatarFont, ProductID), CSV_PROPERTY(AvatarFont, AssetID)};
    return props;
}

std::span<const CsvProperty<AvatarBackground>> AvatarBackground::CsvProperties()
{
    static const std::array<CsvProperty<AvatarBackground>, 3> props = {
        CSV_PROPERTY(AvatarBackground, ID), CSV_PROPERTY(AvatarBackground, ProductID),
        CSV_PROPERTY(AvatarBackground, AssetID)};
    return props;
}

std::span<const CsvProperty<CarParams>> CarParams::CsvProperties()
{
    static const std::array<CsvProperty<CarParams>, 19> props = {
        CSV_PROPERTY(CarParams, ID),
        CSV_PROPERTY(CarParams, Acceleration),
        CSV_PROPERTY(CarParams, BrakeEfficiency),
        CSV_PROPERTY(CarParams, MaxSpeed),
        CSV_PROPERTY(CarParams, SidewaysDragMultiplier),
        CSV_PROPERTY(CarParams, MaxSteerSpeed),
        CSV_PROPERTY(CarParams, SteerForce),
        CSV_PROPERTY(CarParams, StartNitroFuel),
        CSV_PROPERTY(CarParams, NitroCapacity),
        CSV_PROPERTY(CarParams, NitroConsumption),
        CSV_PROPERTY(CarParams, NitroAcceleration),
        CSV_PROPERTY(CarParams, NitroRegeneration),
        CSV_PROPERTY(CarParams, NitroPerBottle),
        CSV_PROPERTY(CarParams, NitroPerDrivingPoint),
        CSV_PROPERTY(CarParams, DrivingPointPerActivity),
        CSV_PROPERTY(CarParams, PointsDiscardThreshold),
        CSV_PROPERTY(CarParams, MultiplierIncrement),
        CSV_PROPERTY(CarParams, MaxMultiplier),
        CSV_PROPERTY(CarParams, NitroDuration)};
    return props;
}

using Hollowpine::Core::Architecture::PublicField;

const MemberTable& Product::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<Product>({
        PublicField<Product>("ID", &Product::ID),
        PublicField<Product>("DBID", &Product::DBID),
        PublicField<Product>("Icon", &Product::Icon),
        PublicField<Product>("ProductType", &Product::ProductType),
        PublicField<Product>("Released", &Product::Released),
    });
    return table;
}

const MemberTable& Race::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<Race>({
        PublicField<Race>("ProductID", &Race::ProductID),
        PublicField<Race>("ID", &Race::ID),
        PublicField<Race>("Name", &Race::Name),
        PublicField<Race>("Map", &Race::Map),
        PublicField<Race>("TrackVariant", &Race::TrackVariant),
        PublicField<Race>("Laps", &Race::Laps),
        PublicField<Race>("Thumbnail", &Race::Thumbnail),
        PublicField<Race>("Minimap", &Race::Minimap),
    });
    return table;
}

const MemberTable& Car::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<Car>({
        PublicField<Car>("ID", &Car::ID),
        PublicField<Car>("Name", &Car::Name),
        PublicField<Car>("ProductID", &Car::ProductID),
        PublicField<Car>("DefaultSkin", &Car::DefaultSkin),
    });
    return table;
}

const MemberTable& CarSkin::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarSkin>({
        PublicField<CarSkin>("Rank", &CarSkin::Rank),
        PublicField<CarSkin>("ProductID", &CarSkin::ProductID),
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

const MemberTable& CarDecal::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarDecal>({
        PublicField<CarDecal>("ProductID", &CarDecal::ProductID),
        PublicField<CarDecal>("ID", &CarDecal::ID),
        PublicField<CarDecal>("StorageID", &CarDecal::StorageID),
    });
    return table;
}

const MemberTable& CarRoofItem::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarRoofItem>({
        PublicField<CarRoofItem>("ProductID", &CarRoofItem::ProductID),
        PublicField<CarRoofItem>("ID", &CarRoofItem::ID),
        PublicField<CarRoofItem>("StorageID", &CarRoofItem::StorageID),
    });
    return table;
}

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

} // namespace Montaro::Models::GoogleSpreadsheets
