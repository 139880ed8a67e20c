/*
 * Declares the general launch options and reads them into one LaunchOptions value. Read stops at
 * the first bad or conflicting option and returns its message; it only checks and stores, and
 * acting on the values is left to the caller. Options that are not given keep the defaults of the
 * struct.
 */
#include "app/LaunchOptions.h"

#include "game/core/common/CommandLine.h"
#include "runtime/platform/ParseWhole.h"

#include <algorithm>

void LaunchOptions::Declare(Hollowpine::Core::Common::CommandLine& commandLine)
{
    commandLine.Flag("headless", "run without window, GPU or sound device, with a fixed frame time")
        .Option("frames", "N", "stop after N frames (0: run until quit)")
        .Option("data-dir", "DIR", "keep preferences, caches and logs in DIR")
        .Option("url", "URL", "launch URL (deep link), as the operating system would pass it")
        .Option("scene", "NAME", "start at the scene NAME instead of the boot scene (UiGallery: the widgets)")
        .Option("replay", "FILE[:FILE...]",
                "open the replay viewer on ghost record files (Back ends the program)")
        .Option("drive", "FILE", "play the run from a script of player actions (tap, key, type, until...)")
        .Flag("help", "show this help");
}

// Splits at colons and drops empty pieces: "a::b:" gives a and b, and an empty value gives an
// empty list. A path that itself holds a colon would be cut in two.
std::vector<std::string> LaunchOptions::ReplayPaths(const std::string& value)
{
    std::vector<std::string> paths;
    size_t start = 0;
    // start may equal the size, after a trailing colon for instance; that last pass finds an empty
    // piece, adds nothing and moves start past the end.
    while (start <= value.size())
    {
        // When no colon is left, find returns npos, the largest size_t, and min turns it into the
        // end of the text.
        const size_t end = std::min(value.find(':', start), value.size());
        if (end > start)
            paths.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

Runtime::Result<LaunchOptions> LaunchOptions::Read(const Hollowpine::Core::Common::CommandLine& commandLine)
{
    LaunchOptions options;
    options.Headless = commandLine.Has("headless");
    if (const std::optional<std::string> frames = commandLine.Value("frames"))
    {
        const std::optional<int64_t> parsed = Runtime::ParseWhole<int64_t>(*frames);
        // Zero is let through, since it means running until quit.
        if (!parsed || *parsed < 0)
            return Runtime::Result<LaunchOptions>::Fail("--frames needs a non-negative whole number");
        options.MaxFrames = *parsed;
    }
    if (const std::optional<std::string> quality = commandLine.Value("quality"))
    {
        const std::optional<int> parsed = Runtime::ParseWhole<int>(*quality);
        if (!parsed || *parsed < 0 || *parsed > 3)
            return Runtime::Result<LaunchOptions>::Fail("--quality needs a level from 0 to 3");
        options.Quality = *parsed;
    }
    // What only a window can use is refused headless rather than dropped without a word.
    if (options.Headless)
        for (const char* windowed : {"width", "height", "screenshot", "at", "stats"})
            if (commandLine.Has(windowed))
                return Runtime::Result<LaunchOptions>::Fail(
                    "--" + std::string(windowed) + " is for a race in a window, not with --headless");
    options.DataDir = commandLine.Value("data-dir");
    options.Scene = commandLine.Value("scene");
    options.DriveScript = commandLine.Value("drive");
    // Kept as the one string that was typed; ReplayPaths takes it apart.
    options.ReplayFile = commandLine.Value("replay");
    // Both options choose the first scene, so the pair is refused rather than letting one win
    // unseen.
    if (options.ReplayFile && options.Scene)
        return Runtime::Result<LaunchOptions>::Fail("--replay opens its own scene: give it without --scene");
    options.LaunchURL = commandLine.Value("url").value_or("");
    // A URL may also come as a bare argument. An explicit --url goes first, and only the first
    // bare argument is looked at.
    if (options.LaunchURL.empty() && !commandLine.Positionals().empty())
        options.LaunchURL = commandLine.Positionals().front();
    return Runtime::Result<LaunchOptions>::Ok(std::move(options));
}
