/*
 * The concrete application object: it supplies the build version for the base class's version
 * check and reads start parameters from the launch URL. Awake runs the base step, sets the frame
 * rate, then passes the URL through splitting to HandlerParameter, which stores the values it
 * knows.
 */
#include "game/core/common/MontaroApp.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/ParseWhole.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
std::string& LaunchURLSlot()
{
    // A function-local static is constructed on first use, so it is ready even for calls made
    // during static initialization.
    static std::string url;
    return url;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(separator, start);
        // Empty pieces are kept: "a=" gives "a" and "", and an empty text gives one empty piece.
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}

// A decimal integer as the platform's integer parse reads it: surrounding blanks, an optional sign,
// digits, within 32 bits.
std::optional<int32_t> ParseDecimal(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::nullopt;
    // A non-blank character exists here, so the second search cannot fail. " +12 " becomes "+12",
    // and then "12" below.
    std::string_view number(text.data() + begin, text.find_last_not_of(" \t\r\n") - begin + 1);
    // The whole-number reader takes '-' but not '+'; "+-1" is no number.
    if (number.front() == '+')
    {
        number.remove_prefix(1);
        if (!number.empty() && number.front() == '-')
            return std::nullopt;
    }
    return Runtime::ParseWhole<int32_t>(number);
}
} // namespace

const std::string& MontaroApp::LaunchURL()
{
    return LaunchURLSlot();
}

const char* const MontaroApp::BuildVersion = MONTARO_VERSION;

// Must be called before the application object wakes, because Awake reads the URL once.
void MontaroApp::SetLaunchURL(std::string url)
{
    LaunchURLSlot() = std::move(url);
}

const Hollowpine::Core::Common::Version& MontaroApp::AppVersion()
{
    // Parsed on first use and cached, so the returned reference stays valid with the object.
    if (!_appVersion)
    {
        _appVersion = Hollowpine::Core::Common::Version::TryParse(BuildVersion);
        if (!_appVersion)
            throw std::logic_error(std::string("The build version is not a version: ") + BuildVersion);
    }
    return *_appVersion;
}

void MontaroApp::Awake()
{
    App::Awake();
    // The base Awake decides which copy is the instance; a second copy must not touch the frame
    // rate or the parameters.
    if (!IsInstance())
        return;
    if (Runtime::Engine* engine = Runtime::Engine::Current())
        engine->SetTargetFrameRate(TargetFrameRate);
    HandlerURL();
}

void MontaroApp::HandlerURL()
{
    const std::string& url = LaunchURL();
    if (url.empty())
        return;
    const std::vector<std::string> pieces = Split(url, '?');
    // Exactly one '?' is required. "x?testVariant=7&y=1" yields the parts "testVariant=7" and
    // "y=1", while a URL without a query is ignored.
    if (pieces.size() != 2)
        return;
    try
    {
        for (const std::string& part : Split(pieces[1], '&'))
        {
            const std::vector<std::string> pair = Split(part, '=');
            // A part without '=' is skipped, and anything after a second '=' is dropped.
            if (pair.size() >= 2)
                HandlerParameter(pair[0], pair[1]);
        }
    }
    catch (const std::invalid_argument& error)
    {
        // The rest of this URL is not handled; the game goes on. The URL itself is not logged: a deep
        // link may carry a tournament password.
        if (DEBUG)
            Runtime::Log::Warning(std::string("MontaroApp.HandlerURL: ") + error.what());
    }
}

void MontaroApp::HandlerParameter(const std::string& parameter, const std::string& value)
{
    // Unknown names are ignored, so extra parameters do no harm.
    if (parameter != "testVariant")
        return;
    const std::optional<int32_t> parsed = ParseDecimal(value);
    // Ends the handling of the remaining parts; TestVariant keeps its earlier value.
    if (!parsed)
        throw std::invalid_argument("testVariant is not a decimal integer");
    TestVariant = *parsed;
}
