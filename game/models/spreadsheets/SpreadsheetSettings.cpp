/*
 * Works out where the design sheets are downloaded from and builds their export URLs. The settings
 * live in one shared object, filled on first use from the environment or the built-in defaults;
 * ApplyArguments then overwrites them, so the command line wins over the environment. It has to
 * run before the first download to affect it.
 */
#include "game/models/spreadsheets/SpreadsheetSettings.h"

#include <cstdlib>
#include <string_view>

namespace Montaro::Models::GoogleSpreadsheets
{

namespace
{
// The shipped build reads the built-in copies; these are the values of the on-line mode.
constexpr const char* DefaultEndpoint = "https://docs.google.com/";
constexpr const char* DefaultDocument = "1hPmXk3QaR7vWbN2cT9eYf4LsJ8uZo6KdG0iA5xVqE1M";

// A variable that is set but empty counts as unset and gives the fallback.
std::string FromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

void Replace(std::string& text, std::string_view token, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that contains the token cannot
    // cause an endless loop.
    for (size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + value.size()))
        text.replace(pos, token.size(), value);
}
} // namespace

// The environment is read once, on the first call; later changes to it have no effect. Callers
// share and can modify the same object.
SpreadsheetSettings& SpreadsheetSettings::Current()
{
    static SpreadsheetSettings settings{FromEnvironment("MONTARO_SPREADSHEETS_ENDPOINT", DefaultEndpoint),
                                        FromEnvironment("MONTARO_SPREADSHEETS_DOCUMENT", DefaultDocument)};
    return settings;
}

void SpreadsheetSettings::ApplyArguments(int argc, const char* const* argv)
{
    // Accepts "--option=value" and "--option value". The second form advances the caller's i, so
    // the value is not examined as an option itself.
    auto take = [&](int& i, std::string_view option, std::string& target)
    {
        std::string_view arg = argv[i];
        if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=')
        {
            target = std::string(arg.substr(option.size() + 1));
            return true;
        }
        // An option that comes last without a value is ignored and the setting keeps its value.
        if (arg == option && i + 1 < argc)
        {
            target = argv[++i];
            return true;
        }
        return false;
    };
    for (int i = 1; i < argc; ++i)
        if (!take(i, "--spreadsheets-endpoint", Current().ExportEndpoint))
            take(i, "--spreadsheets-document", Current().DocumentID);
}

std::string SpreadsheetSettings::SheetUrl(const std::string& sheetID, const std::string& gid,
                                          const std::string& format) const
{
    // With sheetID "S", gid "7" and format "csv" the path becomes
    // "spreadsheets/d/S/export?format=csv&id=S&gid=7"; {0} is replaced in both places.
    std::string path = SpreadsheetsUrl;
    Replace(path, "{0}", sheetID);
    Replace(path, "{1}", gid);
    Replace(path, "{2}", format);
    return ExportEndpoint + path;
}

} // namespace Montaro::Models::GoogleSpreadsheets
