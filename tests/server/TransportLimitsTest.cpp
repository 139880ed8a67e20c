#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ServerTests
{
namespace
{
// Raw connections for what a well-behaved client never sends.
using RawConnection = Raw;

using TransportLimits = ServerFixture;

TEST_P(TransportLimits, OversizedOrUnboundedRequestsAreRefused)
{
    const auto me = Login("device-A");
    // Refused on the declared length, before a byte of the body is read.
    RawConnection large(Server->Port());
    large.Send("POST /api/GhostRace HTTP/1.1\r\nHost: x\r\nContent-Length: 2097152\r\n\r\n");
    EXPECT_EQ(large.Status(), 413);
    EXPECT_EQ(Get("/api/User/getUserInfo?UserID=1&pad=" + std::string(4000, 'p'), me.Token).Status, 414);

    RawConnection chunked(Server->Port());
    chunked.Send("POST /api/GhostRace HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + me.Token +
                 "\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    EXPECT_EQ(chunked.Status(), 411);

    RawConnection encoded(Server->Port());
    encoded.Send(
        "POST /api/GhostRace HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd");
    EXPECT_EQ(encoded.Status(), 415);
}

TEST_P(TransportLimits, IdleClientsDoNotStarveTheWorkers)
{
    StopServer();
    StartServer({"--threads", "2", "--keep-alive-timeout", "1", "--read-timeout", "2"});
    // Twice as many silent connections as workers, held open for the whole test.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 4; ++i)
    {
        idle.push_back(std::make_unique<RawConnection>(Server->Port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    // And one that keeps its connection alive after a request, then goes quiet.
    RawConnection keepAlive(Server->Port());
    keepAlive.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(keepAlive.Status(), 200);

    // The idle ones are dropped after the keep-alive timeout, so a real request is still answered well
    // within the client's own 15 s patience.
    EXPECT_EQ(Get("/healthz").Status, 200);
    EXPECT_EQ(Login("device-A").Id, 1u);
}

TEST_P(TransportLimits, AccessLogNeverCarriesTokensOrDeviceIds)
{
    const auto me = Login("device-secret-identifier");
    Get("/api/User/getUserInfo?UserID=1", me.Token);
    Get("/api/User/auth?loginType=Device&token=second-device-id");
    Get("/api/Tournament/GetTournamentWithSecret?secret=ABCDEFGHJK", me.Token);
    const std::string log = Server->Output();
    EXPECT_NE(log.find("access 127.0.0.1 GET /api/User/auth?LoginType=Device&Token=*** 200"),
              std::string::npos)
        << log;
    for (const std::string& secret :
         {std::string("device-secret-identifier"), std::string("second-device-id"), me.Token,
          std::string("ABCDEFGHJK"), std::string(TestSecret)})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

INSTANTIATE_TEST_SUITE_P(Backends, TransportLimits, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);
} // namespace
} // namespace ServerTests
