/*
 * Implements the api commands of montaro-tools, which call the game server through the game's own
 * HTTP handlers and print the answer as JSON. A command parses its arguments, then gives ApiRun a
 * function that starts the request. ApiRun picks the server, signs in first if a device was given,
 * and pumps the HTTP client until one of two callbacks has set the exit code or the time is up.
 * The JSON helpers turn the game's models into output and keep the join secret of a tournament out
 * of it.
 */
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/application/LeaderboardEntry.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/HttpHandler.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/online/ServerSettings.h"
#include "game/online/TournamentsHttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/core/Log.h"
#include "runtime/platform/HttpClient.h"
#include "runtime/platform/ParseWhole.h"
#include "tools/ToolRegistry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>

using namespace WebApi;
namespace App = Montaro::Models::Application;
using Json = nlohmann::ordered_json;

namespace
{
// One limit for the whole run: a sign-in and the call after it share these 30 seconds.
constexpr double TimeoutSeconds = 30.0;

// Warnings and errors of the game's log go to the tool's error output.
class ErrorSink final : public Runtime::ILogSink
{
public:
    explicit ErrorSink(std::ostream& err) : _err(err) {}
    void Write(Runtime::LogLevel level, std::string_view line) override
    {
        // Info lines are dropped, so the error output holds only what needs attention.
        if (level != Runtime::LogLevel::Info)
            _err << line << "\n";
    }

private:
    std::ostream& _err;
};

// The command line after sorting. Positional keeps the plain arguments in their order, and the
// optionals stay empty when their option was not given, which is how the commands tell the cases
// apart.
struct Options
{
    std::vector<std::string> Positional;
    std::optional<std::string> Device;
    std::optional<std::string> Secret;
    bool Public = false;
};

// Returns false for an unknown option or for --device or --secret without a value; the options may
// then be partly filled. Whether the number of positional arguments fits is left to each command.
bool ParseOptions(std::span<const std::string> args, Options& options)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop index past it. In "--device d1 4" the value
        // d1 is used up here, and the loop goes on with 4 as a positional argument.
        auto value = [&](std::optional<std::string>& into)
        {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (a == "--server")
            ++i; // read by ServerSettings
        else if (a.rfind("--server=", 0) == 0)
            continue;
        else if (a == "--device")
        {
            if (!value(options.Device))
                return false;
        }
        else if (a == "--secret")
        {
            if (!value(options.Secret))
                return false;
        }
        else if (a == "--public")
            options.Public = true;
        else if (a.rfind("--", 0) == 0)
            return false;
        else
            options.Positional.push_back(a);
    }
    return true;
}

// Writes to out only on success, so a default set by the caller survives a failed parse.
template <class T> bool ParseNumber(const std::string& text, T& out)
{
    const std::optional<T> value = Runtime::ParseWhole<T>(text);
    if (value)
        out = *value;
    return value.has_value();
}

// A missing avatar becomes JSON null, so the key is still present in the output.
Json AvatarJson(const App::UserAvatar* avatar)
{
    if (avatar == nullptr)
        return nullptr;
    return Json{{"Number", avatar->Number()},
                {"BackgroundID", avatar->BackgroundID()},
                {"FontID", avatar->FontID()},
                {"FontColorID", avatar->FontColorID()},
                {"OutlineColorID", avatar->OutlineColorID()}};
}

Json ProfileJson(const App::UserProfile* user)
{
    if (user == nullptr)
        return nullptr;
    return Json{{"Id", user->Id}, {"Username", user->Username()}, {"Avatar", AvatarJson(user->Avatar.get())}};
}

// The join secret is never shown, neither as such nor inside the deep link.
std::string Masked(std::string text, const std::string& secret)
{
    // An empty text is found at every position, so without this check the loop below would insert
    // masks for ever.
    if (secret.empty())
        return text;
    // The search goes on after the three stars just written. A secret that is itself a star would
    // otherwise be found again in its own mask.
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
    return text;
}

Json TournamentJson(const App::Tournament& t)
{
    return Json{{"Id", t.Id},
                {"Name", t.Name},
                {"From", t.From.ToIso8601()},
                {"To", t.To.ToIso8601()},
                {"RaceCount", t.RaceCount},
                {"Owner", ProfileJson(t.Owner.get())},
                {"TrackId", t.TrackId},
                {"Pwd", t.Pwd.empty() ? "" : "***"},
                {"DeepLink", Masked(t.DeepLink, t.Pwd)},
                {"IsPublic", t.IsPublic},
                {"LapCount", t.LapCount},
                {"Status", static_cast<int>(t.GetStatus())}};
}

// A ghost that cannot be read gets a GhostError text in place of the Ghost object, so one bad
// record does not spoil the rest of the list. A track without ghost data gets neither, only a size
// of 0.
Json TrackJson(const App::RecordedTrack& track)
{
    Json json{{"User", ProfileJson(track.User.get())},
              {"RaceTime", track.RaceTime},
              {"GhostDataBytes", track.GhostData.size()}};
    try
    {
        int version = 0;
        if (!track.GhostData.empty())
        {
            const auto record = GhostRecordFileData::ParseBinary(track.GhostData, &version);
            // This RaceTime comes from inside the ghost record, while the outer one is the
            // server's. Printing both lets them be compared.
            json["Ghost"] = Json{{"version", version},
                                 {"RacerName", record.RacerName},
                                 {"RaceTime", record.RaceTime},
                                 {"Frames", record.Frames.size()}};
        }
    }
    catch (const GhostFormatError& error)
    {
        json["GhostError"] = error.what();
    }
    return json;
}

// Runs one call (after signing in when asked) and prints what it gave.
class ApiRun
{
public:
    ApiRun(std::ostream& out, std::ostream& err)
        : _out(out), _err(err), _sink(std::make_shared<ErrorSink>(err))
    {
        // The sink writes to the caller's stream, so it is registered only for the lifetime of
        // this object. The destructor takes it out again before that stream can go away.
        Runtime::Log::AddSink(_sink);
    }
    ~ApiRun() { Runtime::Log::RemoveSink(_sink); }

    using Call = std::function<void(std::function<void(Json)> done, std::function<void()> failed)>;

    // Returns 0 when a result was printed, 1 when the call failed or no answer came in time, and 2
    // when no server could be chosen. The last case ends before any request is made.
    int Run(const std::string& name, std::span<const std::string> args,
            const std::optional<std::string>& device, Call call)
    {
        // Gets all the arguments, not the parsed options, because ParseOptions skips --server and
        // leaves it to this call.
        auto server = ServerSettings::Resolve(std::vector<std::string>(args.begin(), args.end()),
                                              ServerSettings::DefaultConfigFile());
        if (!server)
        {
            _err << "api " << name << ": " << server.Error() << "\n";
            return 2;
        }
        // The handlers take their server from this shared setting, so it must be set before the
        // sign-in or the call.
        HttpHandler::SetServer(server.Value());
        auto done = [this](Json json)
        {
            // Text from the server may hold invalid UTF-8, for which dump throws by default. With
            // replace, such bytes are printed as the Unicode replacement character.
            _out << json.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
            _result = 0;
        };
        auto failed = [this, name]
        {
            _err << "api " << name << ": the server call failed\n";
            _result = 1;
        };
        // The call is started from the success callback of the login, so its request goes out only
        // once the sign-in has worked. A failed sign-in reports the same error as a failed call.
        // The profile that the login returns is not used here.
        if (device)
            UserHttpHandler::Login(
                UserHttpHandler::LoginType::Device, *device,
                [call, done, failed](auto) { call(done, failed); }, [failed] { failed(); });
        else
            call(done, failed);
        // The callbacks set _result, and that ends the pumping. Without this wait the function
        // would return before an answer could arrive.
        Runtime::HttpClient::Default().PumpUntil([this] { return _result.has_value(); }, TimeoutSeconds);
        // Still empty means that neither callback has run, which is a different message from a
        // failed call.
        if (!_result)
        {
            _err << "api " << name << ": no answer within " << TimeoutSeconds << " s\n";
            return 1;
        }
        return *_result;
    }

private:
    std::ostream& _out;
    std::ostream& _err;
    std::shared_ptr<ErrorSink> _sink;
    // Empty until done or failed has run; after that it is the exit code.
    std::optional<int> _result;
};

// Returns the exit code for usage errors, so a command can print its synopsis and leave in one
// statement.
int Usage(std::ostream& err, const char* usage)
{
    err << "usage: montaro-tools api " << usage << "\n";
    return 2;
}

int Login(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (!ParseOptions(args, o) || o.Positional.size() != 1)
        return Usage(err, "login DEVICE_ID [--server URL]");
    // No device is passed on, since this command is itself the sign-in. With one, ApiRun would log
    // in before the command does so again.
    return ApiRun(out, err).Run("login", args, std::nullopt,
                                [device = o.Positional[0]](auto done, auto failed)
                                {
                                    UserHttpHandler::Login(
                                        UserHttpHandler::LoginType::Device, device,
                                        [done](auto profile)
                                        {
                                            Json json = ProfileJson(profile.get());
                                            // Says only whether a token is now held. The token
                                            // itself stays out of the output.
                                            json["SignedIn"] = HttpHandler::JWTToken().has_value();
                                            done(json);
                                        },
                                        failed);
                                });
}

int Ghosts(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    Options o;
    // COUNT is optional: 7 is sent unless a fourth argument replaces it.
    int track = 0, variant = 0, count = 7;
    uint32_t tournament = 0;
    // The order of these tests matters. The size is checked before any element is read, and the
    // fourth argument is looked at only when there are four.
    if (!ParseOptions(args, o) || o.Positional.size() < 3 || o.Positional.size() > 4 ||
        !ParseNumber(o.Positional[0], track) || !ParseNumber(o.Positional[1], variant) ||
        !ParseNumber(o.Positional[2], tournament) ||
        (o.Positional.size() == 4 && !ParseNumber(o.Positional[3], count)))
        return Usage(err, "ghosts TRACK VARIANT TOURNAMENT [COUNT] [--device ID] [--server URL]");
    return ApiRun(out, err).Run("ghosts", args, o.Device,
                                [=](auto done, auto failed)
                                {
                                    GhostsHttpHandler::GetGhosts(
                                        track, variant, tournament, count,
                                        [done](GhostsHttpHandler::RecordedTracks tracks)
                                        {
                                            // Starting from an explicit array makes an empty
                                            // answer print as [] and not as null.
                                            Json list = Json::array();
                                            for (const auto& t : tracks)
                                                list.push_back(TrackJson(*t));
                                            done(list);
                                        },
                                        failed);
                                });
}

// The tournament comes first here, while ghosts takes it third: "top 4 3 10" asks for tournament
// 4, track 3 and ten entries. Without COUNT it asks for 50.
int Top(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    Options o;
    uint32_t tournament = 0;
    int track = 0, count = 50;
    if (!ParseOptions(args, o) || o.Positional.size() < 2 || o.Positional.size() > 3 ||
        !ParseNumber(o.Positional[0], tournament) || !ParseNumber(o.Positional[1], track) ||
        (o.Positional.size() == 3 && !ParseNumber(o.Positional[2], count)))
        return Usage(err, "top TOURNAMENT TRACK [COUNT] [--device ID] [--server URL]");
    return ApiRun(out, err).Run(
        "top", args, o.Device,
        [=](auto done, auto failed)
        {
            LeaderboardsHttpHandler::GetTopRacesForTournament(
                tournament, track, count,
                [done](LeaderboardsHttpHandler::Entries entries)
                {
                    Json list = Json::array();
                    for (const auto& e : entries)
                        list.push_back(Json{{"User", ProfileJson(e->User.get())}, {"RaceTime", e->RaceTime}});
                    done(list);
                },
                failed);
        });
}

int TournamentCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    Options o;
    uint64_t id = 0;
    const bool parsed = ParseOptions(args, o);
    // Counts how many of the three ways to choose a tournament were used; exactly one is allowed.
    // "5 --public" gives 2 and no choice at all gives 0, and both end in the usage text.
    const int forms = (o.Positional.size() == 1 ? 1 : 0) + (o.Secret ? 1 : 0) + (o.Public ? 1 : 0);
    // Two positional arguments add nothing to forms, so "5 6 --public" would pass with a count of
    // 1. The separate size test catches it.
    if (!parsed || forms != 1 || o.Positional.size() > 1 ||
        (o.Positional.size() == 1 && !ParseNumber(o.Positional[0], id)))
        return Usage(err, "tournament (ID | --secret SECRET | --public) [--device ID] [--server URL]");
    // Wraps done, which takes JSON, into a callback that takes one tournament. Looking up by ID
    // and by secret share it; the public list needs its own loop.
    const auto one = [](auto done)
    { return [done](TournamentsHttpHandler::TournamentPtr t) { done(TournamentJson(*t)); }; };
    return ApiRun(out, err).Run("tournament", args, o.Device,
                                [=](auto done, auto failed)
                                {
                                    // The checks above leave exactly one form, so id is used only
                                    // in the last branch, where it has been parsed.
                                    if (o.Public)
                                        TournamentsHttpHandler::GetPublicTournaments(
                                            [done](std::vector<TournamentsHttpHandler::TournamentPtr> list)
                                            {
                                                Json json = Json::array();
                                                for (const auto& t : list)
                                                    json.push_back(TournamentJson(*t));
                                                done(json);
                                            },
                                            failed);
                                    else if (o.Secret)
                                        TournamentsHttpHandler::GetTournamentWithSecret(*o.Secret, one(done),
                                                                                        failed);
                                    else
                                        TournamentsHttpHandler::GetTournament(id, one(done), failed);
                                });
}

// The constructors of these objects add the commands before main runs, and nothing refers to the
// objects afterwards. Each synopsis appears a second time in the command's Usage call, with the
// command name in front, so both have to be changed together.
const Tools::ToolRegistrar loginCommand({"api", "login", "DEVICE_ID [--server URL]",
                                         "sign in with a device id and print the user profile", &Login});
const Tools::ToolRegistrar ghostsCommand({"api", "ghosts",
                                          "TRACK VARIANT TOURNAMENT [COUNT] [--device ID] [--server URL]",
                                          "print the sparring ghosts the server picks", &Ghosts});
const Tools::ToolRegistrar topCommand({"api", "top", "TOURNAMENT TRACK [COUNT] [--device ID] [--server URL]",
                                       "print a tournament's best times", &Top});
const Tools::ToolRegistrar
    tournamentCommand({"api", "tournament", "(ID | --secret SECRET | --public) [--device ID] [--server URL]",
                       "print tournaments (join secrets masked)", &TournamentCommand});
} // namespace
