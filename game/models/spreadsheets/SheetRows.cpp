/*
 * Lists, for each sheet row type, the members that are filled from CSV columns. Every
 * CsvProperties() returns a span over a function-local static array, so a table is built once, on
 * the first call, and the span stays valid after the function returns. The tables and the structs
 * in SheetRows.h have to be changed together: a member without an entry here is not part of the
 * type's column list.
 */
#include "game/models/spreadsheets/SheetRows.h"

#include <array>

namespace Montaro::Models::GoogleSpreadsheets
{

std::span<const CsvProperty<Product>> Product::CsvProperties()
{
    // The array size is written by hand in each table and has to follow its entries: a sixth entry
    // here without raising the 5 does not compile.
    static const std::array<CsvProperty<Product>, 5> props = {
        CSV_PROPERTY(Product, ID), CSV_PROPERTY(Product, DBID), CSV_PROPERTY(Product, Icon),
        CSV_PROPERTY(Product, ProductType), CSV_PROPERTY(Product, Released)};
    return props;
}

std::span<const CsvProperty<Race>> Race::CsvProperties()
{
    // Eight entries for seven members declared in Race itself, because ProductID is inherited.
    // TrackVariant is the only member in these tables bound to a column of another name, so it
    // uses the macro that takes the column name as text.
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
    // ProductID is Car's own member here, not an inherited one as in Race.
    static const std::array<CsvProperty<Car>, 4> props = {CSV_PROPERTY(Car, ID), CSV_PROPERTY(Car, Name),
                                                          CSV_PROPERTY(Car, ProductID),
                                                          CSV_PROPERTY(Car, DefaultSkin)};
    return props;
}

std::span<const CsvProperty<CarSkin>> CarSkin::CsvProperties()
{
    // Rank comes from a base class and the other twelve entries are declared in CarSkin. The row
    // has no ID member, so its table has no ID entry either.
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
    // The same three columns as CarDecal, but the property type is bound to its own row type, so
    // the two tables cannot be shared.
    static const std::array<CsvProperty<CarRoofItem>, 3> props = {CSV_PROPERTY(CarRoofItem, ID),
                                                                  CSV_PROPERTY(CarRoofItem, ProductID),
                                                                  CSV_PROPERTY(CarRoofItem, StorageID)};
    return props;
}

std::span<const CsvProperty<Color>> Color::CsvProperties()
{
    // Color is not a CsvMembers type but still offers the same static CsvProperties() as the
    // others.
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
    // ProductID is inherited, while ID and AssetID are the row's own members.
    static const std::array<CsvProperty<AvatarBackground>, 3> props = {
        CSV_PROPERTY(AvatarBackground, ID), CSV_PROPERTY(AvatarBackground, ProductID),
        CSV_PROPERTY(AvatarBackground, AssetID)};
    return props;
}

std::span<const CsvProperty<CarParams>> CarParams::CsvProperties()
{
    // The ID and eighteen tuning values. A new tuning value needs a member in CarParams, an entry
    // here and a size of 20.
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

} // namespace Montaro::Models::GoogleSpreadsheets
