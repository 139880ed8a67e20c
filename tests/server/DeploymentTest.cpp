/*
 * Checks two ways of running the server that the fixture's default start does not cover: two
 * processes on one PostgreSQL database, and TLS with a certificate from files. Both tests stop the
 * fixture's own server first and then start what they need. The two suite names are aliases of one
 * fixture, which lets each have its own list of backends.
 */
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace ServerTests
{
namespace
{
using Deployment = ServerFixture;
using SharedDatabase = ServerFixture;

// Server processes are stateless: any of them accepts a token another one issued and sees what it
// stored. Started together on a fresh database, they migrate it once.
TEST_P(SharedDatabase, SeveralProcessesShareOneDatabase)
{
    StopServer();
    std::string why;
    auto* cluster = PostgresCluster::Shared(why);
    ASSERT_TRUE(cluster) << why;
    // Replacing the fixture's Database matters twice: both processes get it as an argument, and
    // OpenStore at the end looks into the same database.
    Database = cluster->CreateDatabase();
    // Port 0 lets the system pick a free port for each process, so both can use the same
    // arguments. They also need the same secret, or one would refuse the tokens of the other.
    const std::vector<std::string> args = {
        "--listen",          "127.0.0.1:0", "--db", Database,         "--tables",
        Dir.Path().string(), "--threads",   "4",    "--ghost-checks", "basic"};
    const std::map<std::string, std::string> env = {{"MONTARO_SERVER_SECRET", TestSecret}};
    std::unique_ptr<ServerProcess> first, second;
    // One process starts on a second thread so that the two startups overlap on the empty
    // database. The join must come before `second` is read.
    std::thread other([&] { second = std::make_unique<ServerProcess>(Dir.Path(), args, env); });
    first = std::make_unique<ServerProcess>(Dir.Path(), args, env);
    other.join();
    ASSERT_TRUE(first && second);

    httplib::Client a("127.0.0.1", first->Port()), b("127.0.0.1", second->Port());
    auto login = a.Get("/api/User/auth?LoginType=Device&Token=shared-device");
    ASSERT_TRUE(login && login->status == 200);
    const auto token = nlohmann::json::parse(login->body)["token"].get<std::string>();
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    auto upload =
        b.Post("/api/GhostRace", auth, UploadBody(1, 1, 0, 1, 61000, Ghost(1, 61.0f)), "application/json");
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 200) << upload->body;
    auto count = a.Get("/api/GhostRace/FinishedRaceCount?userID=1&tournamentId=1", auth);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->body, R"({"Count":1})");
    EXPECT_EQ(OpenStore()->ListTournaments(10, 0).size(), 1u) << "the global tournament exists once";
}

TEST_P(Deployment, ServesTlsWithTheGivenCertificate)
{
    const auto cert = Dir.Path() / "cert.pem";
    const auto key = Dir.Path() / "key.pem";
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key.string() +
        " -out " + cert.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no openssl command to make a test certificate";
    StopServer();
    StartServer({"--tls-cert", cert.string(), "--tls-key", key.string()});
    httplib::SSLClient client("127.0.0.1", Server->Port());
    client.enable_server_certificate_verification(true);
    client.set_ca_cert_path(cert.string().c_str());
    auto res = client.Get("/api/User/auth?LoginType=Device&Token=tls-device");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // Plain HTTP on the TLS port gets nowhere.
    httplib::Client plain("127.0.0.1", Server->Port());
    // A server waiting for a TLS handshake may never answer plain text; the timeout keeps the test
    // from hanging on it.
    plain.set_read_timeout(3, 0);
    auto refused = plain.Get("/healthz");
    EXPECT_TRUE(!refused || refused->status != 200);
}

// Several processes on one database is the PostgreSQL deployment; SQLite has one server process.
INSTANTIATE_TEST_SUITE_P(Backends, SharedDatabase, testing::Values(Backend::Postgres), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, Deployment, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace
} // namespace ServerTests
