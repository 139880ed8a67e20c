/*
 * Checks a preference store that keeps typed values in a JSON file. The usual path is to set
 * values through one PlayerPrefs, save, then build a second store on the same path, so that what
 * is compared has gone through the disk. For damaged or foreign input a test writes the raw text
 * itself and looks at the log, at the copy put aside and at what still loads. The final test forks
 * a process that saves in a loop, kills it and checks that the file still holds one complete save.
 */
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Runtime;
namespace fs = std::filesystem;

namespace
{
// GoogleTest builds a new fixture object for every test, so files written by one test are not
// found by the next.
class PlayerPrefsTest : public ::testing::Test
{
protected:
    // Only names the path. Nothing exists there until a test saves or writes the file, which is
    // how a test starts with an empty store.
    fs::path File() const { return _dir.Path() / "prefs.json"; }

    // Finds the copies put aside by their name prefix, as the rest of the name is not fixed. The
    // paths are collected first, so callers can delete the files without disturbing a running
    // directory iteration.
    std::vector<fs::path> Damaged() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(_dir.Path()))
            if (e.path().filename().string().starts_with("prefs.json.damaged-"))
                out.push_back(e.path());
        return out;
    }

    TestSupport::TempDir _dir;
};
} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload)
{
    // The length is given explicitly: 2 bytes, a space, 4 letters, a space and 1 byte make 9. The
    // bytes 0xff and 0xfe cannot occur in UTF-8, so this value cannot be written as an ordinary
    // JSON string and must still come back unchanged.
    const std::string notUtf8("\xff\xfe name \x80", 9);
    {
        // The inner scope destroys this store before the reload, so the checks below cannot be met
        // from its memory.
        PlayerPrefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("GDPR"));
        prefs.SetInt("GDPR", 1);
        prefs.SetInt("MIN", INT32_MIN);
        prefs.SetFloat("SETTINGS_MUSIC_VOLUME", 0.1f);
        // JSON has no number form for NaN or infinity, so these two need a special form in the
        // file.
        prefs.SetFloat("NAN", NAN);
        prefs.SetFloat("INF", -INFINITY);
        prefs.SetString("MONTARO_GUID", "0b9d6f3e-1c2a-4e5f-8a7b-9c0d1e2f3a4b");
        // JSON inside a string value: its quotes, backslashes and the non-ASCII letter must
        // survive a second level of escaping.
        prefs.SetString("GARAGE", R"({"cars":[1,2],"name":"Zoë \"Z\""})");
        prefs.SetString("RAW", notUtf8);
        prefs.SetString("EMPTY", "");
        prefs.SetInt("GONE", 5);
        prefs.DeleteKey("GONE");
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(File());
    EXPECT_EQ(prefs.GetInt("GDPR"), 1);
    EXPECT_EQ(prefs.GetInt("MIN"), INT32_MIN);
    // Compared exactly, without a tolerance: the text written for 0.1f must lead back to the same
    // float.
    EXPECT_EQ(prefs.GetFloat("SETTINGS_MUSIC_VOLUME"), 0.1f);
    // NaN is unequal even to itself, so an equality check would fail on a correct value.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("NAN")));
    EXPECT_EQ(prefs.GetFloat("INF"), -INFINITY);
    EXPECT_EQ(prefs.GetString("MONTARO_GUID"), "0b9d6f3e-1c2a-4e5f-8a7b-9c0d1e2f3a4b");
    EXPECT_EQ(prefs.GetString("GARAGE"), R"({"cars":[1,2],"name":"Zoë \"Z\""})");
    EXPECT_EQ(prefs.GetString("RAW"), notUtf8);
    // A key with an empty value is still present, which GetString alone could not tell from an
    // absent key.
    EXPECT_TRUE(prefs.HasKey("EMPTY"));
    EXPECT_FALSE(prefs.HasKey("GONE"));
    EXPECT_TRUE(Damaged().empty());
}

TEST_F(PlayerPrefsTest, DefaultsForAbsentKeysAndOtherKinds)
{
    PlayerPrefs prefs(File());
    prefs.SetFloat("F", 2.5f);
    prefs.SetInt("I", 3);
    EXPECT_EQ(prefs.GetInt("none", 42), 42);
    EXPECT_EQ(prefs.GetFloat("none", 1.0f), 1.0f);
    EXPECT_EQ(prefs.GetString("none", "dflt"), "dflt");
    // A value of another kind counts as absent and is not converted: 2.5 read as an int gives the
    // default -1, not 2.
    EXPECT_EQ(prefs.GetInt("F", -1), -1);
    EXPECT_EQ(prefs.GetString("I", "x"), "x");
    // A new value replaces the old one whatever its kind.
    prefs.SetString("I", "now text");
    EXPECT_EQ(prefs.GetInt("I", -1), -1);
    EXPECT_EQ(prefs.GetString("I"), "now text");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("F"));
    // DeleteAll changes the values in memory; the save carries the deletion to the file, which the
    // new store below confirms.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(PlayerPrefs(File()).HasKey("I"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk)
{
    PlayerPrefs prefs(File());
    prefs.SetInt("A", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("A", 2);
    // The second store reads the file, where the value is still 1 from the save, while the first
    // already holds 2 in memory.
    EXPECT_EQ(PlayerPrefs(File()).GetInt("A"), 1);
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideReportedAndStoreStartsEmpty)
{
    // Covers text cut off in the middle, bytes that are not JSON, valid JSON that is not an
    // object, and objects whose format, version or entries are missing or of the wrong type.
    const std::string bad[] = {
        "{\"format\":\"runtime-app-prefs\",\"version\":1,\"entries\":{\"A\":{\"type\":\"int\",\"val",
        "\x1f\x8b binary",
        "[]",
        "null",
        "7",
        R"({"format":1})",
        R"({"format":null,"version":1,"entries":{}})",
        R"({"format":"runtime-app-prefs","version":1,"entries":[]})",
        "",
    };
    for (const auto& text : bad)
    {
        // Clears the copy from the previous round, so that the count of exactly one below belongs
        // to this text.
        for (const auto& d : Damaged())
            fs::remove(d);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the store reads it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
        // Capturing starts before the store is built, so that an error logged while loading is
        // seen.
        ScopedLogCapture log;
        PlayerPrefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("A")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << text;
        auto kept = Damaged();
        ASSERT_EQ(kept.size(), 1u) << text;
        // The copy must match byte for byte, so nothing of the user's data is lost even though it
        // could not be read.
        EXPECT_EQ(Files::ReadAllText(kept[0]).Value(), text);
        // The damaged file is moved, not copied: its old path is free until the next save.
        EXPECT_FALSE(fs::exists(File()));

        prefs.SetInt("A", 9);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PlayerPrefs(File()).GetInt("A"), 9);
    }
}

TEST_F(PlayerPrefsTest, BadEntriesAreKeptAsideAndTheOthersLoad)
{
    // Each entry fails for its own reason: 4294967296 is 2^32 and does not fit a 32-bit int, 1.5
    // is no integer, 1e300 exceeds the float range, "blob" is no known type, "!!" is not base64,
    // one has no value, and the last is no object.
    const std::string badEntries[] = {
        R"({"type":"int","value":4294967296})",
        R"({"type":"int","value":1.5})",
        R"({"type":"float","value":1e300})",
        R"({"type":"blob","value":"x"})",
        R"({"type":"base64","value":"!!"})",
        R"({"type":"string"})",
        R"([1,2])",
    };
    for (const auto& entry : badEntries)
    {
        for (const auto& d : Damaged())
            fs::remove(d);
        // The bad entry is spliced in as "A" ahead of two good ones, so loading has to carry on
        // after meeting it.
        const std::string text =
            R"({"format":"runtime-app-prefs","version":1,"entries":{"A":)" + entry +
            R"(,"MONTARO_GUID":{"type":"string","value":"id"},"GDPR":{"type":"int","value":1}}})";
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
        ScopedLogCapture log;
        PlayerPrefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("A")) << entry;
        EXPECT_EQ(prefs.GetString("MONTARO_GUID"), "id") << entry;
        EXPECT_EQ(prefs.GetInt("GDPR"), 1) << entry;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << entry;
        auto kept = Damaged();
        ASSERT_EQ(kept.size(), 1u) << entry;
        auto keptJson = nlohmann::json::parse(Files::ReadAllText(kept[0]).Value());
        // The copy holds just the rejected entry, not the whole file. Comparing parsed JSON makes
        // spacing and key order irrelevant.
        EXPECT_EQ(keptJson["entries"], nlohmann::json::parse(R"({"A":)" + entry + "}")) << entry;

        // Saving writes only what was loaded, so the bad entry disappears from the main file and
        // survives in the copy.
        ASSERT_TRUE(prefs.Save());
        PlayerPrefs again(File());
        EXPECT_EQ(again.GetString("MONTARO_GUID"), "id");
        EXPECT_FALSE(again.HasKey("A"));
    }
}

TEST_F(PlayerPrefsTest, AnotherVersionKeepsKnownEntriesAndTheOriginal)
{
    // Version 2 with a type this store does not know: the string entry is usable, the int64 one is
    // not.
    const std::string text =
        R"({"format":"runtime-app-prefs","version":2,"entries":{)"
        R"("MONTARO_GUID":{"type":"string","value":"id"},"NEW":{"type":"int64","value":1}}})";
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    PlayerPrefs prefs(File());
    EXPECT_EQ(prefs.GetString("MONTARO_GUID"), "id");
    EXPECT_FALSE(prefs.HasKey("NEW"));
    ASSERT_TRUE(prefs.Save());

    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(_dir.Path()))
        if (e.path().filename().string().starts_with("prefs.json.other-version-"))
            copies.push_back(e.path());
    // Checked after the save, which has by then replaced the main file. The untouched original
    // still holds "NEW", which the store could not load.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Files::ReadAllText(copies[0]).Value(), text);
    EXPECT_EQ(PlayerPrefs(File()).GetString("MONTARO_GUID"), "id");
}

TEST_F(PlayerPrefsTest, GetTextGivesAnyKindAsText)
{
    PlayerPrefs prefs(File());
    prefs.SetInt("I", -3);
    prefs.SetFloat("F", 2.5f);
    prefs.SetString("S", "x");
    // Unlike GetString, which gives its default for an int, GetText turns the number into text.
    EXPECT_EQ(prefs.GetText("I"), "-3");
    EXPECT_EQ(prefs.GetText("F"), "2.5");
    EXPECT_EQ(prefs.GetText("S"), "x");
    EXPECT_EQ(prefs.GetText("NONE"), "");
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsValues)
{
    PlayerPrefs prefs(File());
    prefs.SetInt("A", 1);
    // A folder in the file's place makes the final rename fail.
    fs::create_directories(File() / "blocker");
    ScopedLogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saving preferences failed"));
    // With the folder gone the same store saves again without any new Set call, so the failed save
    // must not have dropped the value or marked it as written.
    fs::remove_all(File());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(File()).GetInt("A"), 1);
    // Counts everything in the folder; prefs.json should be the one entry left.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(_dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "a failed save left its temporary file";
}

TEST_F(PlayerPrefsTest, DefaultInstanceFollowsTheChosenFile)
{
    PlayerPrefs& prefs = PlayerPrefs::Default();
    PlayerPrefs::UseDefaultFile(File());
    // Choosing a file redirects the existing object and does not make a new one, so a reference
    // taken earlier stays usable.
    EXPECT_EQ(&PlayerPrefs::Default(), &prefs);
    prefs.SetString("APP_VERSION", "1.2.3");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(File()).GetString("APP_VERSION"), "1.2.3");
    PlayerPrefs::UseDefaultFile(_dir.Path() / "other.json");
    // The new path has no file, so values held for the previous file must be gone from memory too.
    EXPECT_FALSE(PlayerPrefs::Default().HasKey("APP_VERSION"));
}

// A save cut short at any moment (process killed) must leave the last completed save readable.
TEST_F(PlayerPrefsTest, KilledWhileSavingNeverLosesTheLastSave)
{
    {
        // The payload already fits the rule used below for counter 0: 20000 + 0 characters, all
        // 'a'.
        PlayerPrefs seed(File());
        seed.SetInt("counter", 0);
        seed.SetString("payload", std::string(20000, 'a'));
        ASSERT_TRUE(seed.Save());
    }
    std::mt19937 rng(std::random_device{}());
    // A fixed number of kills, with a generous cap for a loaded machine (forking a sanitised
    // process is slow there).
    constexpr int wantedRounds = 30;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int rounds = 0;
    int32_t lastSeen = 0;
    while (rounds < wantedRounds && std::chrono::steady_clock::now() < end)
    {
        // The child reports every finished save through this pipe. It is made before the fork so
        // that both processes hold its ends.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeFds[0]);
            PlayerPrefs prefs(File());
            // The large negative default makes a failed load stand out: the counter would end up
            // far below the last acknowledged one.
            int32_t n = prefs.GetInt("counter", -1000000);
            for (;;)
            {
                ++n;
                prefs.SetInt("counter", n);
                // The payload tells whether the file is from one save and not a blend of two.
                prefs.SetString("payload", std::string(20000 + n % 977, static_cast<char>('a' + n % 26)));
                if (!prefs.Save())
                    _exit(3);
                // Reported only after Save returned true, so a number that reaches the parent
                // stands for a save that must be on disk.
                if (write(pipeFds[1], &n, sizeof n) != sizeof n)
                    _exit(4);
            }
        }
        // While the parent kept its own copy of the write end open, the draining loop below would
        // wait forever instead of seeing the end of the pipe.
        close(pipeFds[1]);
        int32_t acknowledged = lastSeen, n = 0;
        // Kill only after the child finished one save, so a loaded machine still makes progress;
        // the random delay then lands the kill anywhere inside the following saves.
        if (read(pipeFds[0], &n, sizeof n) == sizeof n)
            acknowledged = n;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child's loop ends by itself only through _exit with 3 (save failed) or 4 (pipe write
        // failed), which shows up here as a normal exit.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

        // Reads the reports still in the pipe after the child's death, so that acknowledged is the
        // last save it confirmed.
        while (read(pipeFds[0], &n, sizeof n) == sizeof n)
            acknowledged = n;
        close(pipeFds[0]);

        ScopedLogCapture log;
        PlayerPrefs prefs(File());
        ASSERT_FALSE(log.Contains(LogLevel::Error, "damaged")) << "round " << rounds;
        int32_t counter = prefs.GetInt("counter", -1);
        ASSERT_GE(counter, acknowledged) << "round " << rounds;
        // One more is allowed because the kill can land between a save and its report: with 41
        // acknowledged, the file may hold 41 or 42.
        ASSERT_LE(counter, acknowledged + 1) << "round " << rounds;
        // Rebuilds the payload from the counter found; a file mixed from two saves would differ in
        // length or letter.
        ASSERT_EQ(prefs.GetString("payload"),
                  std::string(20000 + counter % 977, static_cast<char>('a' + counter % 26)));
        lastSeen = counter;
        ++rounds;
    }
    // The time cap can end the loop early, so a minimum number of rounds is required for the
    // result to mean anything.
    EXPECT_GE(rounds, 10);
    EXPECT_GT(lastSeen, rounds / 2); // the children did get saves done
    int leftovers = 0;
    // A kill can interrupt a save halfway. Whatever that left behind must be gone by now, so any
    // name other than prefs.json counts.
    for (const auto& e : fs::directory_iterator(_dir.Path()))
        leftovers += e.path().filename() != "prefs.json";
    EXPECT_EQ(leftovers, 0) << "temporary files were not cleaned up";
}
