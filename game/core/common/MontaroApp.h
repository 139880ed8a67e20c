#pragma once

#include "game/core/common/App.h"

#include <cstdint>
#include <optional>
#include <string>

// The game's application object: fixes the version source, the frame rate and the launch-URL
// handling of the framework's App.
class MontaroApp : public Hollowpine::Core::Common::App<MontaroApp>
{
public:
    // What the runtime names the game's data folder, preference files and requests after.
    static constexpr const char* Name = "montaro";
    // The build's version text: the project version the build was configured with.
    static const char* const BuildVersion;
    static constexpr int TargetFrameRate = 60;

    // The A/B test variant of this run, from the launch URL's "testVariant".
    inline static int32_t TestVariant = 0;

    // The URL the game was launched with (a deep link); empty on an ordinary launch.
    static const std::string& LaunchURL();
    static void SetLaunchURL(std::string url);

    const Hollowpine::Core::Common::Version& AppVersion() override;

    // Reads the launch URL's query: "a=1&testVariant=3&b" sets TestVariant to 3. A value that is not
    // a decimal integer stops the handling of the rest of that URL.
    void HandlerURL();
    // Handles "testVariant" (exact case); throws std::invalid_argument when its value is not a decimal
    // integer. Other names are left to the deep-link handling.
    void HandlerParameter(const std::string& parameter, const std::string& value);

protected:
    void Awake() override;

private:
    std::optional<Hollowpine::Core::Common::Version> _appVersion;
};
