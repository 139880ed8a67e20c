/*
 * Loads game tables through Tables::Initialize against a local HTTP server and temporary folders,
 * checking downloads, the on-disk cache and the built-in copies. The fixture redirects
 * process-wide state (data paths, the Spreadsheets client and the export endpoint) in SetUp and
 * puts it back in TearDown. LoadAll starts the loading coroutine on a scene component and steps
 * the engine, whose frames also pump the HTTP client. The tests then compare progress reports,
 * loaded tables, cache files, recorded requests and captured log lines.
 */
#include "game/models/spreadsheets/SpreadsheetSettings.h"
#include "game/models/spreadsheets/Spreadsheets.h"
#include "game/models/spreadsheets/Tables.h"
#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/HttpClient.h"
#include "runtime/platform/Paths.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace Rows = Montaro::Models::GoogleSpreadsheets;
using Rows::Spreadsheets;
using Rows::SpreadsheetSettings;
using Rows::Tables;

namespace
{
// Ties the HTTP client to the engine's frames: stepping the engine runs Update, which lets pending
// requests move on. It also hosts the loading coroutine, so one component carries both sides of a
// load.
class Pump : public Runtime::Component
{
public:
    // Only a reference is kept, so the client must outlive this component.
    explicit Pump(Runtime::HttpClient& client) : _client(client) {}
    void Update() override { _client.Pump(); }

private:
    Runtime::HttpClient& _client;
};

// Source copies are named by the bare gid, with no extension. A failed read gives an empty string,
// whereas Read below gives "<missing>", so an absent cache file cannot pass as equal to an absent
// source sheet.
std::string SheetText(std::string_view gid)
{
    auto text = Runtime::Files::ReadAllText(TestSupport::SourceDir() / "content" / "SpreadsheetsData" /
                                            std::string(gid));
    return text ? text.Value() : std::string();
}

void Write(const std::filesystem::path& file, const std::string& text)
{
    // An ofstream does not create folders; without this the open would fail and nothing would be
    // written.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line endings as given, so later comparisons are byte for byte on every
    // platform.
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& file)
{
    auto text = Runtime::Files::ReadAllText(file);
    return text ? text.Value() : "<missing>";
}

// A headless engine, a pumped HTTP client, and fresh data and resource folders.
class TablesOnline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Paths::SetPersistentDataPath(_data.Path());
        Runtime::Paths::SetResourcesPath(_resources.Path());
        Spreadsheets::SetClient(&_client);
        // The copy must be taken before the endpoint is replaced on the next line, or TearDown
        // would restore the test server's address.
        _savedSettings = SpreadsheetSettings::Current();
        SpreadsheetSettings::Current().ExportEndpoint = _server.BaseUrl() + "/";
        _server.SetHandler(
            [](const TestSupport::RecordedRequest& r)
            {
                // The gid is the last query parameter, so everything after "gid=" is the value: a
                // target ending in "&id=DOC&gid=12" gives "12".
                auto gid = r.Target.substr(r.Target.rfind("gid=") + 4);
                return TestSupport::ScriptedResponse{.Body = SheetText(gid)};
            });
        _go = &_scene.CreateGameObject("Loader");
        _runner = &_go->AddComponent<Pump>(_client);
    }
    // Runs before the fixture's members are destroyed, so the global client pointer is cleared
    // while _client still exists.
    void TearDown() override
    {
        Spreadsheets::SetClient(nullptr);
        SpreadsheetSettings::Current() = _savedSettings;
        Runtime::Paths::ResetOverrides();
    }

    // Runs Initialize to its end (bounded to a few seconds) and returns the progress reports.
    std::vector<float> LoadAll(Tables& tables)
    {
        std::vector<float> progress;
        bool done = false;
        // State comes in as parameters rather than captures, because a coroutine frame keeps its
        // parameters but not the closure's captures. The references point at locals of LoadAll and
        // at the caller's tables.
        auto routine = [](Tables& t, std::vector<float>& p, bool& d) -> Runtime::Routine
        {
            std::function<void(float)> onProgress = [&p](float v) { p.push_back(v); };
            Runtime::Routine initialize = t.Initialize(std::move(onProgress)); // named: see Tables
            co_await initialize;
            // Reached only once Initialize has run to its end, which is what the stepping loop
            // below waits for.
            d = true;
        };
        _runner->StartRoutine(routine(tables, progress, done));
        // EXPECT is used because ASSERT macros return without a value and so do not compile in a
        // function that returns one.
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return done; }, [this] { _engine.Step(); }, 10.0,
                                           std::chrono::microseconds(200)));
        return progress;
    }

    // The suffix tells the two layouts apart: ".csv" for cache files, nothing for built-in copies.
    void CopyBuiltInsTo(const std::filesystem::path& dir, const std::string& suffix)
    {
        for (const auto& s : Tables::Sheets())
            Write(dir / (std::string(s.Gid) + suffix), SheetText(s.Gid));
    }

    // Mirrors the path Tables uses for a downloaded sheet: the persistent data folder, then
    // SpreadsheetsData, then the gid with ".csv".
    std::filesystem::path CacheFile(std::string_view gid) const
    {
        return _data.Path() / "SpreadsheetsData" / (std::string(gid) + ".csv");
    }

    static void ExpectAllLoaded(const Tables& t, bool loaded)
    {
        for (const auto& s : Tables::Sheets())
            EXPECT_EQ(t.IsLoaded(s.Gid), loaded) << s.Name;
    }

    // One report for each of the ten sheets. The vectors are compared with exact float equality,
    // so reports have to match these literals; adding 0.1f ten times, for instance, ends slightly
    // above 1.0f.
    const std::vector<float> Steps{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    TestSupport::TempDir _data;
    TestSupport::TempDir _resources;
    TestSupport::LocalHttpServer _server;
    Runtime::HttpClient _client;
    // Member order matters here. The engine is built before the scene below is created, and it is
    // destroyed before the client and server declared above it.
    Runtime::Engine _engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& _scene = Runtime::SceneManager::CreateScene("Loader");
    Runtime::GameObject* _go = nullptr;
    Pump* _runner = nullptr;
    SpreadsheetSettings _savedSettings;
};
} // namespace

TEST_F(TablesOnline, DownloadsEverySheetInOrderAndWritesTheCache)
{
    // False selects online mode, and "DOC" is the document id expected twice in each request's
    // target.
    Tables tables(false, "DOC");
    EXPECT_EQ(LoadAll(tables), Steps);
    ExpectAllLoaded(tables, true);
    auto requests = _server.Requests();
    // Stops the test on a wrong count, since the loop below uses the same index into Sheets().
    ASSERT_EQ(requests.size(), 10u);
    for (size_t i = 0; i < requests.size(); ++i)
    {
        EXPECT_EQ(requests[i].Method, "GET");
        EXPECT_EQ(requests[i].Target,
                  "/spreadsheets/d/DOC/export?format=csv&id=DOC&gid=" + std::string(Tables::Sheets()[i].Gid));
    }
    for (const auto& s : Tables::Sheets())
        EXPECT_EQ(Read(CacheFile(s.Gid)), SheetText(s.Gid)) << s.Name;
    // Shows that the downloaded text was also parsed: the race with key 2 has its variant column
    // filled.
    EXPECT_EQ(tables.Races->At(2).TrackVariant, 1);
}

TEST_F(TablesOnline, ServerDownFallsBackOnTheCacheSilently)
{
    CopyBuiltInsTo(_data.Path() / "SpreadsheetsData", ".csv");
    // The endpoint was already set from the running server, so requests now go to an address where
    // nothing answers and the cache has to supply the data.
    _server.Stop();
    Runtime::ScopedLogCapture log;
    Tables tables(false, "DOC");
    EXPECT_EQ(LoadAll(tables), Steps);
    ExpectAllLoaded(tables, true);
    EXPECT_FALSE(log.Contains(Runtime::LogLevel::Error, ""));
}

// Progress still runs through all ten steps although nothing loads, so a final 1.0 means finished,
// not successful. The missing cache file is logged once per sheet.
TEST_F(TablesOnline, ServerDownWithoutCacheLeavesEveryTableUnset)
{
    _server.Stop();
    Runtime::ScopedLogCapture log;
    Tables tables(false, "DOC");
    EXPECT_EQ(LoadAll(tables), Steps);
    ExpectAllLoaded(tables, false);
    EXPECT_EQ(log.Count("File with cached data not found"), 10u);
}

TEST_F(TablesOnline, ErrorStatusCountsAsAFailedDownload)
{
    _server.SetHandler(
        [](const TestSupport::RecordedRequest&)
        { return TestSupport::ScriptedResponse{.Status = 404, .Reason = "Not Found", .Body = "nope"}; });
    // Only Cars gets a cache file, and its single row with ID 9 marks data that can only have come
    // from there. The other nine sheets have no fallback, hence the count of 9 below.
    Write(CacheFile(Tables::CarsGid), "ID,Name\n9,Cached");
    Runtime::ScopedLogCapture log;
    Tables tables(false, "DOC");
    LoadAll(tables);
    ASSERT_TRUE(tables.Cars);
    EXPECT_EQ(tables.Cars->At(9).Name, "Cached");
    EXPECT_EQ(Read(CacheFile(Tables::CarsGid)), "ID,Name\n9,Cached"); // not replaced by the error page
    EXPECT_EQ(log.Count("File with cached data not found"), 9u);
}

// A reply with a good status is written to the cache even when its text cannot be parsed. The
// duplicate ID 1 makes the Cars table fail now, and again on the next start, when the cache is the
// only source.
TEST_F(TablesOnline, BadDownloadStillReplacesTheCacheAndFailsLaterStartsToo)
{
    // Starts from a good cache, so the later comparison proves that the download overwrote it.
    Write(CacheFile(Tables::CarsGid), SheetText(Tables::CarsGid));
    _server.SetHandler(
        [](const TestSupport::RecordedRequest& r)
        {
            auto gid = r.Target.substr(r.Target.rfind("gid=") + 4);
            return TestSupport::ScriptedResponse{.Body = gid == Tables::CarsGid ? "ID,Name\n1,a\n1,b"
                                                                                : SheetText(gid)};
        });
    {
        // This capture ends with the block, so the "same key" error found after it must come from
        // the second load.
        Runtime::ScopedLogCapture log;
        Tables tables(false, "DOC");
        LoadAll(tables);
        EXPECT_FALSE(tables.Cars);
        EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "same key"));
        EXPECT_EQ(Read(CacheFile(Tables::CarsGid)), "ID,Name\n1,a\n1,b");
    }
    _server.Stop();
    Runtime::ScopedLogCapture log;
    Tables later(false, "DOC");
    LoadAll(later);
    EXPECT_FALSE(later.Cars);
    // Products had no cache file at the start and the server is now stopped, so this table comes
    // from the file the first load wrote.
    EXPECT_TRUE(later.Products);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "same key"));
}

TEST_F(TablesOnline, OfflineModeReadsOnlyTheBuiltInCopies)
{
    // A cache that would break every sheet, and built-in copies that are fine.
    for (const auto& s : Tables::Sheets())
        Write(CacheFile(s.Gid), "ID,Name\n1,a\n1,b");
    CopyBuiltInsTo(_resources.Path() / "SpreadsheetsData", "");
    // Removing one built-in copy shows that offline mode does not fall back on the cache: Colors
    // stays unset and accounts for the single log line expected below.
    std::filesystem::remove(_resources.Path() / "SpreadsheetsData" / std::string(Tables::ColorsGid));
    Runtime::ScopedLogCapture log;
    Tables tables(true, "DOC");
    EXPECT_EQ(LoadAll(tables), Steps);
    EXPECT_EQ(_server.RequestCount(), 0u);
    EXPECT_TRUE(tables.Products);
    EXPECT_EQ(tables.Races->Count(), 7u);
    EXPECT_FALSE(tables.Colors); // no built-in copy: the cache is not consulted
    EXPECT_EQ(log.Count("File with cached data not found"), 1u);
}

TEST(SpreadsheetSettings, UrlFromTemplateAndCommandLine)
{
    // There is no fixture to undo changes here, so the settings are saved and restored by hand.
    // The checks between are EXPECTs, which do not return early and skip the restore.
    SpreadsheetSettings saved = SpreadsheetSettings::Current();
    // Covers both spellings, "--name=value" and "--name value", with an unknown option between
    // them that has to be passed over.
    const char* argv[] = {"montaro", "--spreadsheets-endpoint=https://sheets.example/", "--other",
                          "--spreadsheets-document", "ABC"};
    SpreadsheetSettings::ApplyArguments(5, argv);
    EXPECT_EQ(SpreadsheetSettings::Current().SheetUrl(SpreadsheetSettings::Current().DocumentID, "12", "csv"),
              "https://sheets.example/spreadsheets/d/ABC/export?format=csv&id=ABC&gid=12");
    // Without a document argument, Tables takes the id from the current settings.
    EXPECT_EQ(Tables(true).SheetID(), "ABC");
    SpreadsheetSettings::Current() = saved;
}
