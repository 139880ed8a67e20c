// libFuzzer target for what the game reads back from its data folder: the preferences file, the
// stored garage and the local tournament store. Any text is read or set aside, never a crash; what
// was read saves into a form that reads again without anything set aside.
#include "fuzz/support/FuzzInput.h"
#include "game/models/application/GarageData.h"
#include "game/online/TournamentDBData.h"
#include "runtime/platform/Application.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using Montaro::Models::Application::GarageData;
using Montaro::Models::Application::TournamentDBData;

namespace
{
// One folder per fuzzing process, emptied after every input.
const fs::path& Folder()
{
    static const fs::path folder = []
    {
        // In memory where there is such a folder: every save flushes to disk.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("montaro-fuzz-stored-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void Empty(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

size_t FileCount(const fs::path& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

void PreferencesFile(std::string_view text)
{
    const fs::path file = Folder() / "prefs.json";
    if (!Runtime::Files::WriteAtomic(file, text, 0600))
        std::abort();
    {
        Runtime::PlayerPrefs prefs(file);
        if (!prefs.Save())
            std::abort();
    }
    // What was kept reads back whole: nothing more is set aside.
    const size_t before = FileCount(Folder());
    Runtime::PlayerPrefs again(file);
    if (FileCount(Folder()) != before)
        std::abort();
}

void Garage(std::string_view text)
{
    std::shared_ptr<GarageData> garage;
    try
    {
        garage = GarageData::FromJson(text);
    }
    catch (const std::runtime_error&)
    {
        return;
    }
    const std::string written = garage->ToJson();
    if (GarageData::FromJson(written)->ToJson() != written)
        std::abort();
}

void Tournaments(std::string_view text)
{
    Runtime::PlayerPrefs prefs(Folder() / "none.json");
    TournamentDBData db(prefs);
    if (!db.FromJson(std::string(text)))
        return;
    const std::string written = db.ToJson();
    TournamentDBData again(prefs);
    if (!again.FromJson(written) || again.ToJson() != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::QuietLog();
    static const bool named = Runtime::Application::SetName("montaro").IsOk(); // files as the game's
    (void)named;
    const Fuzz::Choice choice = Fuzz::Choose(data, size, 3);
    if (choice.Case == 0)
        PreferencesFile(choice.Rest);
    else if (choice.Case == 1)
        Garage(choice.Rest);
    else
        Tournaments(choice.Rest);
    Empty(Folder());
    return 0;
}
