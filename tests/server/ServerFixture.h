#pragma once

#include "server/store/IStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ServerTests
{
enum class Backend
{
    Sqlite,
    Postgres,
};

std::string BackendName(const testing::TestParamInfo<Backend>& info);

inline constexpr const char* TestSecret = "montaro-test-secret-0123456789abcdef-XYZ";

// Tracks of the test tables: 1 (variant 0), 2 (variant 1), 3 (variant 0).
inline constexpr const char* RacesSheet = "ID,ProductID,Name,Map,MapVariant,Laps,Thumbnail,Minimap\n"
                                          "1,100,Harbour,Harbour,0,3,0,0\n"
                                          "2,101,Canyon,Canyon,1,2,1,1\n"
                                          "3,102,Forest,Forest,0,3,2,2";

struct Reply
{
    int Status = 0;
    std::string Body;
};

struct Session
{
    uint64_t Id = 0;
    std::string Token;
    std::string Body;
};

// A fresh database and a running server on it, for one test, on the back-end of the parameter.
class ServerFixture : public testing::TestWithParam<Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the server on the same database; extra options are appended to the command line.
    void StartServer(const std::vector<std::string>& extraArgs = {});
    void StopServer();

    Reply Get(const std::string& target, const std::string& token = "");
    Reply Post(const std::string& target, const std::string& body, const std::string& token = "");
    Session Login(const std::string& device);

    // A ghost record of this racer and time, in its transport form.
    static std::vector<uint8_t> Ghost(uint64_t racerId, float raceTimeSeconds, int frames = 8,
                                      const std::string& racerName = "Racer");
    static std::string UploadBody(uint64_t userId, uint32_t track, uint32_t variant, uint64_t tournament,
                                  uint64_t timeMs, const std::vector<uint8_t>& ghost);
    Reply Upload(const Session& s, uint32_t track, uint32_t variant, uint64_t tournament, uint64_t timeMs);

    // The same database, opened directly (to arrange states the API cannot make, and to check).
    std::unique_ptr<Montaro::Server::IStore> OpenStore();

    TestSupport::TempDir Dir;
    std::string Database;
    std::unique_ptr<ServerProcess> Server;
    std::vector<std::string> ExtraArgs;
};
} // namespace ServerTests
