/*
 * Declares one struct per design sheet, each with zero, false or empty defaults and a static
 * CsvProperties() that describes its columns. Most derive from CsvMembers with themselves as the
 * template argument, which gives the base access to the concrete row type. A member's name is also
 * its column name unless the table in SheetRows.cpp says otherwise, so renaming a member changes
 * which column it is tied to.
 */
#pragma once

#include "game/core/data/CsvMembers.h"
#include "game/core/data/CsvProperty.h"
#include "game/models/IProductID.h"
#include "game/models/application/ProductType.h"

#include <span>
#include <string>

// The row records of the ten design sheets: plain carriers named after the sheets' columns. Those that
// become models derive from CsvMembers, so DI::Map copies them into the models by name.
namespace Montaro::Models::GoogleSpreadsheets
{

using Hollowpine::Core::Data::CsvMembers;
using Hollowpine::Core::Data::CsvProperty;

struct Product : CsvMembers<Product>
{
    int ID = 0;
    int DBID = 0;
    int Icon = 0;
    // The member has the same name as its type, so the type is written with its Application::
    // qualifier. A row that sets nothing here stays a Car.
    Application::ProductType ProductType = Application::ProductType::Car;
    bool Released = false;
    static std::span<const CsvProperty<Product>> CsvProperties();
};

// ProductID is inherited rather than declared here, yet it is still one of the columns.
struct Race : CsvMembers<Race>, IProductID
{
    int ID = 0;
    std::string Name;
    std::string Map;
    int TrackVariant = 0; // column "MapVariant"
    int Laps = 0;
    int Thumbnail = 0;
    int Minimap = 0;
    static std::span<const CsvProperty<Race>> CsvProperties();
};

// Declares its own ProductID and does not derive from IProductID, so code that works through that
// interface does not accept a Car.
struct Car : CsvMembers<Car>
{
    int ID = 0;
    std::string Name;
    int ProductID = 0;
    int DefaultSkin = 0;
    static std::span<const CsvProperty<Car>> CsvProperties();
};

// Takes its Rank column from a base class and has no ID of its own.
struct CarSkin : CsvMembers<CarSkin>, Hollowpine::Core::Data::IRank
{
    int ProductID = 0;
    int CarTemplateID = 0;
    bool UseColor0 = false;
    bool UseColor1 = false;
    bool UseColor2 = false;
    bool UseDecals = false;
    bool UseRoofItems = false;
    int DecalPositions = 0;
    int RoofItemPositions = 0;
    int DefaultColor0 = 0;
    int DefaultColor1 = 0;
    int DefaultColor2 = 0;
    static std::span<const CsvProperty<CarSkin>> CsvProperties();
};

struct CarDecal : CsvMembers<CarDecal>, IProductID
{
    int ID = 0;
    int StorageID = 0;
    static std::span<const CsvProperty<CarDecal>> CsvProperties();
};

struct CarRoofItem : CsvMembers<CarRoofItem>, IProductID
{
    int ID = 0;
    int StorageID = 0;
    static std::span<const CsvProperty<CarRoofItem>> CsvProperties();
};

// The one row type without the CsvMembers base, so the copying by name that the base provides does
// not cover it.
struct Color
{
    int ID = 0;
    int ProductID = 0;
    std::string ColorCode;
    bool Body = false;
    bool Thruster = false;
    bool Font = false;
    static std::span<const CsvProperty<Color>> CsvProperties();
};

struct AvatarFont : CsvMembers<AvatarFont>, IProductID
{
    int ID = 0;
    int AssetID = 0;
    static std::span<const CsvProperty<AvatarFont>> CsvProperties();
};

struct AvatarBackground : CsvMembers<AvatarBackground>, IProductID
{
    int ID = 0;
    int AssetID = 0;
    static std::span<const CsvProperty<AvatarBackground>> CsvProperties();
};

// All tuning values are floats except DrivingPointPerActivity, which is a whole number.
struct CarParams : CsvMembers<CarParams>
{
    int ID = 0;
    float Acceleration = 0;
    float BrakeEfficiency = 0;
    float MaxSpeed = 0;
    float SidewaysDragMultiplier = 0;
    float MaxSteerSpeed = 0;
    float SteerForce = 0;
    float StartNitroFuel = 0;
    float NitroCapacity = 0;
    float NitroConsumption = 0;
    float NitroAcceleration = 0;
    float NitroRegeneration = 0;
    float NitroPerBottle = 0;
    float NitroPerDrivingPoint = 0;
    int DrivingPointPerActivity = 0;
    float PointsDiscardThreshold = 0;
    float MultiplierIncrement = 0;
    float MaxMultiplier = 0;
    float NitroDuration = 0;
    static std::span<const CsvProperty<CarParams>> CsvProperties();
};

} // namespace Montaro::Models::GoogleSpreadsheets
