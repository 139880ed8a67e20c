/*
 * Turns the game design database into one JSON tree. DatabaseToJson passes its maps to MapToJson,
 * which picks the ToJson overload for each model and keys the result by ID; colours take their own
 * path because they sit behind a pointer and are split into palettes. The ordered JSON type keeps
 * members in the order they are inserted, so the order of the lists here is the order of the
 * output.
 */
#include "tools/tables/DatabaseJson.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace Tools
{

using namespace Montaro::Models::Application;
using Json = nlohmann::ordered_json;

namespace
{
// The float as the sheet wrote it (0.02, not 0.019999999552965164).
double Number(float value)
{
    // to_chars writes the shortest text that reads back as the same float, without a terminating
    // null, hence the string built from the range. Reading that text as a double makes 0.02f print
    // as 0.02.
    char text[32];
    auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

Json ToJson(const Product& p)
{
    // The library turns a list of pairs into an object only when every pair starts with a string;
    // otherwise it becomes an array.
    return Json{
        {"ID", p.ID}, {"DBID", p.DBID}, {"Icon", p.Icon}, {"ProductType", static_cast<int>(p.ProductType)}};
}

Json ToJson(const Race& r)
{
    return Json{{"ID", r.ID},
                {"ProductID", r.ProductID},
                {"Name", r.Name},
                {"Map", r.Map},
                {"TrackVariant", r.TrackVariant},
                {"Thumbnail", r.Thumbnail},
                {"Minimap", r.Minimap},
                {"Laps", r.Laps}};
}

Json ToJson(const CarSkin& s)
{
    return Json{{"ID", s.ID},
                {"ProductID", s.ProductID},
                {"CarTemplateID", s.CarTemplateID},
                {"UseColor0", s.UseColor0},
                {"UseColor1", s.UseColor1},
                {"UseColor2", s.UseColor2},
                {"UseDecals", s.UseDecals},
                {"UseRoofItems", s.UseRoofItems},
                {"DecalPositions", s.DecalPositions},
                {"RoofItemPositions", s.RoofItemPositions},
                {"DefaultColor0", s.DefaultColor0},
                {"DefaultColor1", s.DefaultColor1},
                {"DefaultColor2", s.DefaultColor2}};
}

// Skins become an array in their stored order, not an object keyed by ID as the top-level maps
// are.
Json ToJson(const Car& c)
{
    Json skins = Json::array();
    for (const auto& s : c.Skins)
        skins.push_back(ToJson(s));
    return Json{{"ID", c.ID},
                {"ProductID", c.ProductID},
                {"DefaultSkin", c.DefaultSkin},
                {"Name", c.Name},
                {"Skins", skins}};
}

Json ToJson(const CarDecal& d)
{
    return Json{{"ID", d.ID}, {"ProductID", d.ProductID}, {"StorageID", d.StorageID}};
}

Json ToJson(const CarRoofItem& d)
{
    return Json{{"ID", d.ID}, {"ProductID", d.ProductID}, {"StorageID", d.StorageID}};
}

Json ToJson(const AvatarFont& f)
{
    return Json{{"ID", f.ID}, {"ProductID", f.ProductID}, {"AssetID", f.AssetID}};
}

Json ToJson(const AvatarBackground& f)
{
    return Json{{"ID", f.ID}, {"ProductID", f.ProductID}, {"AssetID", f.AssetID}};
}

Json ToJson(const CarParams& p)
{
    // A float member added here has to go through Number, or it is widened directly and prints its
    // rounding digits.
    return Json{{"ID", p.ID},
                {"Acceleration", Number(p.Acceleration)},
                {"BrakeEfficiency", Number(p.BrakeEfficiency)},
                {"MaxSpeed", Number(p.MaxSpeed)},
                {"SidewaysDragMultiplier", Number(p.SidewaysDragMultiplier)},
                {"MaxSteerSpeed", Number(p.MaxSteerSpeed)},
                {"SteerForce", Number(p.SteerForce)},
                {"StartNitroFuel", Number(p.StartNitroFuel)},
                {"NitroCapacity", Number(p.NitroCapacity)},
                {"NitroConsumption", Number(p.NitroConsumption)},
                {"NitroAcceleration", Number(p.NitroAcceleration)},
                {"NitroRegeneration", Number(p.NitroRegeneration)},
                {"NitroPerBottle", Number(p.NitroPerBottle)},
                {"NitroPerDrivingPoint", Number(p.NitroPerDrivingPoint)},
                {"DrivingPointPerActivity", p.DrivingPointPerActivity},
                {"PointsDiscardThreshold", Number(p.PointsDiscardThreshold)},
                {"MultiplierIncrement", Number(p.MultiplierIncrement)},
                {"MaxMultiplier", Number(p.MaxMultiplier)},
                {"NitroDuration", Number(p.NitroDuration)}};
}

Json ToJson(const ColorData& c)
{
    return Json{{"ID", c.ID},
                {"ProductID", c.ProductID},
                {"Color", Json{{"r", Number(c.Color.r)},
                               {"g", Number(c.Color.g)},
                               {"b", Number(c.Color.b)},
                               {"a", Number(c.Color.a)}}}};
}

Json ToJson(const ColorsPalette& palette)
{
    // Starting from an object makes an empty palette print as {} and not null. IDs become text
    // because JSON keys are strings.
    Json colors = Json::object();
    for (const auto& [id, color] : palette)
        colors[std::to_string(id)] = ToJson(color);
    return colors;
}

// The overloads for the models must be declared above this template: they are in another namespace
// than the models, so argument-dependent lookup at instantiation would not find later ones.
template <class T> Json MapToJson(const ModelMap<T>& map)
{
    Json out = Json::object();
    for (const auto& [key, model] : map)
        out[std::to_string(key)] = ToJson(model);
    return out;
}
} // namespace

nlohmann::ordered_json DatabaseToJson(const GameDesignDatabase& db)
{
    // Without colours the "Colors" key is still written, holding an empty object.
    Json colors = Json::object();
    if (db.Colors)
    {
        colors["AllColors"] = ToJson(db.Colors->AllColors());
        Json palettes = Json::object();
        // A palette that GetPalette returns as null gets no key at all, unlike an empty one. A new
        // palette type appears in the output only once it is listed here.
        for (auto [type, name] : {std::pair{Colors::PaletteType::Body, "Body"},
                                  std::pair{Colors::PaletteType::Thruster, "Thruster"},
                                  std::pair{Colors::PaletteType::Font, "Font"}})
            if (const ColorsPalette* p = db.Colors->GetPalette(type))
                palettes[name] = ToJson(*p);
        colors["Palettes"] = palettes;
    }
    return Json{{"Products", MapToJson(db.Products)},
                {"Races", MapToJson(db.Races)},
                {"Colors", colors},
                {"Cars", MapToJson(db.Cars)},
                {"CarDecals", MapToJson(db.CarDecals)},
                {"CarRoofItems", MapToJson(db.CarRoofItems)},
                {"AvatarFonts", MapToJson(db.AvatarFonts)},
                {"AvatarBackgrounds", MapToJson(db.AvatarBackgrounds)},
                {"CarParams", MapToJson(db.CarParams)}};
}

} // namespace Tools
