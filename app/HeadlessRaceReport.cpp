/*
 * Turns a finished report into JSON text with a fixed key order and rounded figures, and saves it.
 * Write goes through ToJson, so a member added there reaches the file and any other user of the
 * JSON alike.
 */
#include "app/HeadlessRaceReport.h"

#include "runtime/platform/Files.h"

#include <cmath>

namespace
{
// Whole milliseconds, so reports of equal runs compare equal as text.
double Milliseconds(double seconds)
{
    // For example 83.45678 becomes 83456.78, rounds to 83457 and comes out as 83.457.
    return std::round(seconds * 1000.0) / 1000.0;
}
} // namespace

nlohmann::ordered_json HeadlessRaceReport::ToJson() const
{
    // The ordered variant keeps keys as they are inserted, where plain json would sort them, so
    // the order of these assignments is the order in the file.
    nlohmann::ordered_json json;
    json["Finished"] = Finished;
    json["RaceTime"] = Milliseconds(RaceTime);
    // Started as an explicit array so that a race without a full lap gives [] and not null.
    nlohmann::ordered_json laps = nlohmann::ordered_json::array();
    for (float lap : LapTimes)
        laps.push_back(Milliseconds(lap));
    json["LapTimes"] = laps;
    json["Checkpoints"] = Checkpoints;
    json["WrongCheckpoints"] = WrongCheckpoints;
    json["Resets"] = Resets;
    // Kept to a tenth of a km/h: 212.34 is reported as 212.3.
    json["TopSpeed"] = std::round(TopSpeed * 10.0) / 10.0;
    json["SimulatedSeconds"] = Milliseconds(SimulatedSeconds);
    json["Frames"] = Frames;
    json["WallClockSeconds"] = Milliseconds(WallClockSeconds);
    json["StartSeconds"] = Milliseconds(StartSeconds);
    nlohmann::ordered_json ghosts = nlohmann::ordered_json::array();
    for (const Ghost& ghost : Ghosts)
        ghosts.push_back({{"Name", ghost.Name}, {"Time", Milliseconds(ghost.Time)}});
    json["Ghosts"] = ghosts;
    json["Order"] = Order;
    json["Uploaded"] = Uploaded;
    json["Boosts"] = Boosts;
    json["Bottles"] = Bottles;
    json["Strips"] = Strips;
    json["Traps"] = Traps;
    json["Jumps"] = Jumps;
    json["Apexes"] = Apexes;
    json["Drifts"] = Drifts;
    nlohmann::ordered_json combos = nlohmann::ordered_json::array();
    for (const Combo& combo : Combos)
        combos.push_back(
            {{"Success", combo.Success}, {"Result", std::round(combo.Result * 1000.0) / 1000.0}});
    json["Combos"] = combos;
    json["Hits"] = Hits;
    return json;
}

Runtime::Result<void> HeadlessRaceReport::Write(const std::filesystem::path& path) const
{
    // Uses the same indent of 2 as the printed report, and a closing newline.
    return Runtime::Files::WriteAtomic(path, ToJson().dump(2) + "\n");
}
