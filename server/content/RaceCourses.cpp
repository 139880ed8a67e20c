/*
 * Builds the limits an uploaded run is measured against: checkpoint gates per race and one speed
 * bound for all cars. Load joins three inputs: the catalog gives each race its map and variant
 * number, the track files give the map's points and layouts, and the car sheet gives the speed. A
 * missing piece throws during loading, so a finished object has gates for each race in the
 * catalog. Afterwards the data is only read.
 */
#include "server/content/RaceCourses.h"

#include "content/tracks/TrackSpline.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Montaro::Server
{
namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Spaces are removed inside a cell as well, so a header "Max Speed" matches "MaxSpeed". An empty
// cell between commas is kept, but getline yields nothing after a final comma: "a,b," gives two
// cells.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ','))
    {
        std::erase(cell, '\r');
        std::erase(cell, ' ');
        out.push_back(cell);
    }
    return out;
}

// The whole cell must be consumed, so "12x" fails. The test is written as !(value > 0) so that NaN
// is refused along with zero and negatives; the caller divides by one of these numbers.
float Number(const std::string& cell, const char* column)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || !(value > 0.0f))
        throw std::runtime_error(std::string("car parameter sheet: ") + column + " \"" + cell +
                                 "\" is not a positive number");
    return value;
}
} // namespace

float RaceCourses::MaxSpeedFromCarParams(std::string_view csv)
{
    std::stringstream text{std::string(csv)};
    std::string line;
    std::getline(text, line);
    const auto header = Cells(line);
    // Columns are found by name, so the sheet may reorder them or add others.
    auto column = [&](const char* name)
    {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == name)
                return i;
        throw std::runtime_error(std::string("car parameter sheet has no ") + name + " column");
    };
    const size_t maxSpeed = column("MaxSpeed"), acceleration = column("Acceleration"),
                 nitro = column("NitroAcceleration");
    float fastest = 0.0f;
    while (std::getline(text, line))
    {
        const auto cells = Cells(line);
        // Skips blank lines: an empty line gives no cells, and one holding just a carriage return
        // or spaces gives a single empty cell.
        if (cells.empty() || (cells.size() == 1 && cells[0].empty()))
            continue;
        if (cells.size() <= std::max({maxSpeed, acceleration, nitro}))
            throw std::runtime_error("car parameter sheet: a row has too few cells");
        const float a = Number(cells[acceleration], "Acceleration");
        // Dividing by 3.6 turns km/h into m/s. With MaxSpeed 180, Acceleration 10 and
        // NitroAcceleration 5 this is 50 x 15 / 10 = 75 m/s, and if that is the fastest car the
        // margin of 1.5 makes the bound 112.5.
        const float top =
            Number(cells[maxSpeed], "MaxSpeed") / 3.6f * (a + Number(cells[nitro], "NitroAcceleration")) / a;
        fastest = std::max(fastest, top);
    }
    if (fastest <= 0.0f)
        throw std::runtime_error("car parameter sheet lists no car");
    return fastest * SpeedMargin;
}

RaceCourses RaceCourses::Load(const TrackCatalog& races, const std::filesystem::path& tracksFolder,
                              const std::filesystem::path& tablesFolder)
{
    std::map<std::string, TrackData> byScene;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(tracksFolder, ec))
    {
        if (entry.path().extension() != ".json")
            continue;
        auto track = TrackData::Parse(ReadFile(entry.path()));
        if (!track)
            throw std::runtime_error(entry.path().string() + ": " + track.Error());
        // The scene name is copied out first, because the track that holds it is moved into the
        // map in the same call.
        std::string scene = track.Value().Scene;
        byScene.emplace(std::move(scene), std::move(track).Value());
    }
    // A folder that cannot be opened yields an end iterator, so the loop above runs zero times and
    // the error surfaces here.
    if (ec)
        throw std::runtime_error("cannot read the track folder " + tracksFolder.string() + ": " +
                                 ec.message());

    RaceCourses courses;
    // Races on the same map share one spline and differ only in the layout applied to it, so each
    // spline is built once.
    std::map<std::string, TrackSpline> splines;
    for (const auto& [id, variant] : races.Tracks())
    {
        const std::string map = races.MapOf(id);
        const auto track = byScene.find(map);
        if (track == byScene.end())
            throw std::runtime_error("race " + std::to_string(id) + ": no track file in " +
                                     tracksFolder.string() + " for \"" + map + "\"");
        // The variant is a zero-based index into the map's layouts: with two layouts, 0 and 1 are
        // valid and 2 is refused.
        if (variant >= track->second.Variants.size())
            throw std::runtime_error("race " + std::to_string(id) + ": \"" + map + "\" has no layout " +
                                     std::to_string(variant));
        auto spline = splines.find(map);
        if (spline == splines.end())
            spline =
                splines.emplace(map, TrackSpline(track->second.Points, track->second.SampleSpacing)).first;
        courses._gates[id] = TrackGates::Of(spline->second, track->second.Variants[variant]);
    }
    // The sheet may be stored under its bare ID or with ".csv" added; the bare name is tried
    // first.
    std::filesystem::path carParams = tablesFolder / CarParamsSheetId;
    if (!std::filesystem::exists(carParams))
        carParams += ".csv";
    courses._maxSpeed = MaxSpeedFromCarParams(ReadFile(carParams));
    return courses;
}

std::filesystem::path RaceCourses::DefaultTracksFolder(const std::filesystem::path& programPath)
{
    std::error_code ec;
    // Resolving symbolic links first means that a program started through a link looks beside the
    // real binary. If resolving fails, the relative path below is used, which is not checked for
    // existence here.
    const auto beside =
        std::filesystem::weakly_canonical(programPath, ec).parent_path() / "content" / "tracks";
    if (!ec && std::filesystem::is_directory(beside))
        return beside;
    return std::filesystem::path("content") / "tracks";
}

const std::vector<TrackGate>& RaceCourses::GatesOf(uint32_t trackId) const
{
    // A static empty list gives unknown races something to refer to after the call returns. For a
    // known race the reference points into this object and lives no longer than it does.
    static const std::vector<TrackGate> none;
    auto it = _gates.find(trackId);
    return it == _gates.end() ? none : it->second;
}

RaceCourses RaceCourses::Of(uint32_t trackId, std::vector<TrackGate> gates, float maxSpeed)
{
    RaceCourses courses;
    courses._gates[trackId] = std::move(gates);
    courses._maxSpeed = maxSpeed;
    return courses;
}
} // namespace Montaro::Server
