/*
 * Runs the operator commands against the store and prints results as tab-separated text. Run
 * checks the command word first, then opens the store, reads the paging options and branches to
 * one listing or to CreateTournament. Option values come from the Extra map of the loaded settings
 * through Number and Date, which throw SettingsError on bad input. The exit code is 0 on success,
 * 2 for a wrong command line and 1 when a command throws a standard exception.
 */
#include "server/admin/AdminCommand.h"

#include "runtime/platform/DateTime.h"
#include "runtime/platform/DisplayName.h"
#include "runtime/platform/ParseWhole.h"
#include "server/content/TrackCatalog.h"
#include "server/service/TournamentEndpoints.h"
#include "server/service/WireRecords.h"
#include "server/store/IStore.h"

#include <algorithm>
#include <cstdio>

namespace Montaro::Server::AdminCommand
{
namespace
{
constexpr const char* UsageText =
    "usage: montaro-server admin <command> [--db URL] [--config FILE] [options]\n"
    "  help                                  prints this\n"
    "  create-tournament --name NAME --track ID --to ISO-8601 [--from ISO-8601] [--laps N] [--races N]\n"
    "                    creates a public tournament and prints its id, secret and deep link\n"
    "  users [--limit N] [--after ID]        lists users\n"
    "  runs [--limit N] [--after ID] [--rejected]  lists uploaded runs (or those rejected, with why)\n"
    "  tournaments [--limit N] [--after ID]  lists tournaments\n";

// A missing option gives the fallback, which is not itself compared with max. Text that does not
// parse and a value above max both throw: with a max of 100000, 100000 passes and 100001 is
// refused.
uint64_t Number(const ServerSettings& s, const std::string& key, uint64_t fallback, uint64_t max)
{
    auto it = s.Extra.find(key);
    if (it == s.Extra.end())
        return fallback;
    const std::optional<uint64_t> v = Runtime::ParseWhole<uint64_t>(it->second);
    if (!v || *v > max)
        throw SettingsError("--" + key + " must be a whole number up to " + std::to_string(max));
    return *v;
}

std::string Iso(int64_t ms)
{
    return Runtime::DateTime::FromUnixMilliseconds(ms).ToIso8601();
}

// The fallback stands in only for a missing option that is not required. A value that is present
// but does not parse throws either way, so a mistyped date is never replaced by the fallback.
Runtime::DateTime Date(const ServerSettings& s, const std::string& key, Runtime::DateTime fallback,
                       bool required)
{
    auto it = s.Extra.find(key);
    if (it == s.Extra.end())
    {
        if (required)
            throw SettingsError("--" + key + " is required");
        return fallback;
    }
    auto parsed = Runtime::DateTime::ParseIso8601(it->second);
    if (!parsed)
        throw SettingsError("--" + key + " must be an ISO 8601 date-time such as 2027-01-31T18:00:00Z");
    return *parsed;
}

// All options are checked before Insert, so a refused command stores no tournament.
int CreateTournament(IStore& store, const ServerSettings& s, const std::filesystem::path& programPath,
                     std::ostream& out)
{
    auto nameIt = s.Extra.find("name");
    if (nameIt == s.Extra.end())
        throw SettingsError("--name is required");
    const auto name = Runtime::DisplayName::Clean(nameIt->second, TournamentEndpoints::MaxNameCodePoints);
    if (!name)
        throw SettingsError("--name must be 1 to 40 characters");
    const auto catalog =
        TrackCatalog::FromFolder(s.Tables.empty() ? TrackCatalog::DefaultFolder(programPath) : s.Tables);
    // Without --track the id is 0, which then has to pass the same catalog check as a typed one.
    const auto track = static_cast<uint32_t>(Number(s, "track", 0, UINT32_MAX));
    if (!catalog.Contains(track))
        throw SettingsError("--track: the design tables list no track " + std::to_string(track));
    // Read once and used for both the default start and the creation time, so without --from the
    // two are equal.
    const auto now = Runtime::DateTime::UtcNow();
    const auto from = Date(s, "from", now, false);
    const auto to = Date(s, "to", now, true);
    // Equal times are refused too. Without --from the start is now, so an end in the past also
    // fails here.
    if (!(from < to))
        throw SettingsError("--from must be before --to");

    TournamentRecord t;
    t.Name = *name;
    t.FromMs = from.UnixMilliseconds();
    t.ToMs = to.UnixMilliseconds();
    t.RaceCount = static_cast<uint32_t>(Number(s, "races", 0, TournamentEndpoints::MaxRaceCount));
    t.LapCount = static_cast<uint32_t>(Number(s, "laps", 0, TournamentEndpoints::MaxLapCount));
    t.TrackId = track;
    t.IsPublic = true;
    t.CreatedMs = now.UnixMilliseconds();
    // The id and secret printed below come from the record Insert returns, not from t, where
    // neither was set.
    const auto created = TournamentEndpoints::Insert(store, t);
    out << "id\t" << created.Id << "\nsecret\t" << created.Secret << "\ndeeplink\t"
        << WireRecords::DeepLink(s.DeepLinkBase, created.Secret) << "\n";
    return 0;
}
} // namespace

const char* Usage()
{
    return UsageText;
}

bool IsHelp(const std::string& word)
{
    return word == "help" || word == "--help" || word == "-h";
}

// RunServerProgram hands these names to ServerSettings::Load for admin runs only. Every key this
// code looks up in Extra is listed, and a new option has to be added here as well.
const std::vector<std::string>& OptionNames()
{
    static const std::vector<std::string> names = {"name",  "track", "from",  "to",      "laps",
                                                   "races", "limit", "after", "rejected"};
    return names;
}

int Run(const ServerSettings& s, const std::filesystem::path& programPath, std::ostream& out,
        std::ostream& err)
{
    // The word "admin" is itself the first positional argument, so the command is the second.
    if (s.Positional.size() < 2 || s.Positional[0] != "admin")
    {
        err << UsageText;
        return 2;
    }
    const std::string& command = s.Positional[1];
    if (IsHelp(command))
    {
        out << UsageText;
        return 0;
    }
    // Known before the database is opened, so a mistyped command creates no database file.
    static const std::vector<std::string> commands = {"create-tournament", "users", "runs", "tournaments"};
    if (std::find(commands.begin(), commands.end(), command) == commands.end())
    {
        err << "unknown admin command \"" << command << "\"\n" << UsageText;
        return 2;
    }
    try
    {
        // One connection is enough, as a command makes its store calls one after another on this
        // thread.
        auto store = OpenStore(s.Database, 1, s.SqliteSynchronous);
        // Both paging options are read for every command, so a malformed --limit stops
        // create-tournament too, before anything is inserted.
        const auto limit = static_cast<size_t>(Number(s, "limit", 100, 100000));
        const auto after = Number(s, "after", 0, UINT64_MAX);
        if (command == "create-tournament")
            return CreateTournament(*store, s, programPath, out);
        if (command == "users")
        {
            out << "id\tname\tcreated\tavatar\n";
            for (const auto& u : store->ListUsers(limit, after))
            {
                char avatar[24];
                // Sixteen hex digits with leading zeros, plus the terminator, take 17 of the 24
                // bytes. The cast makes the argument match %llx where uint64_t is a different
                // type.
                std::snprintf(avatar, sizeof avatar, "%016llx", static_cast<unsigned long long>(u.Avatar));
                out << u.Id << "\t" << u.Username << "\t" << Iso(u.CreatedMs) << "\t" << avatar << "\n";
            }
            return 0;
        }
        // Only the presence of the option counts, not its value. This test must stay ahead of the
        // plain "runs" branch, which would otherwise take the command and ignore --rejected.
        if (command == "runs" && s.Extra.contains("rejected"))
        {
            out << "id\tuser\ttournament\ttrack\tvariant\ttime_ms\tuploaded\treason\n";
            for (const auto& r : store->ListRejectedRuns(limit, after))
                out << r.Id << "\t" << r.UserId << "\t" << r.Board.TournamentId << "\t" << r.Board.TrackId
                    << "\t" << r.Board.TrackVariantId << "\t" << r.RaceTimeMs << "\t" << Iso(r.CreatedMs)
                    << "\t" << r.Reason << "\n";
            return 0;
        }
        if (command == "runs")
        {
            out << "id\tuser\ttournament\ttrack\tvariant\ttime_ms\tuploaded\n";
            for (const auto& r : store->ListRuns(limit, after))
                out << r.RunId << "\t" << r.UserId << "\t" << r.Board.TournamentId << "\t" << r.Board.TrackId
                    << "\t" << r.Board.TrackVariantId << "\t" << r.RaceTimeMs << "\t" << Iso(r.CreatedMs)
                    << "\n";
            return 0;
        }
        if (command == "tournaments")
        {
            out << "id\tname\tfrom\tto\ttrack\tpublic\traces\tlaps\towner\n";
            // A tournament without an owner shows "-" in the last column, so each row keeps the
            // nine columns of the header.
            for (const auto& t : store->ListTournaments(limit, after))
                out << t.Id << "\t" << t.Name << "\t" << Iso(t.FromMs) << "\t" << Iso(t.ToMs) << "\t"
                    << t.TrackId << "\t" << (t.IsPublic ? "yes" : "no") << "\t" << t.RaceCount << "\t"
                    << t.LapCount << "\t" << (t.Owner ? std::to_string(t.Owner->Id) : "-") << "\n";
            return 0;
        }
        // Reached only if a name is added to the commands list without a branch above.
        return 2;
    }
    catch (const std::exception& e)
    {
        // A listing writes its header before it queries the store, so out may already hold text
        // when this runs; the exit code tells failure apart from an empty list.
        err << "admin " << command << ": " << e.what() << "\n";
        return 1;
    }
}
} // namespace Montaro::Server::AdminCommand
