/*
 * Checks that one process per data folder takes the leading role and that later launches pass it
 * their link through a Unix socket. The tests claim the same folder several times within one
 * process and poll the first instance for what arrived. Polling must be repeated, as delivery
 * happens only when the first instance looks. Raw socket code stands in for senders that skip the
 * size check and for an instance that died without tidying up.
 */
#include "runtime/platform/SingleInstance.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using Runtime::SingleInstance;

namespace
{

// Writes bytes to the socket the way a foreign sender would, without the sender's own checks.
void RawSend(const std::filesystem::path& socket, const std::string& bytes)
{
    // The ASSERT macros return from the function they stand in, so this helper must return void,
    // and a failure here does not by itself stop the calling test.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure was zeroed and one byte is held back, so the path stays terminated even if it
    // is cut short.
    std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // A stream socket may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
        // closed receiver into an error return instead of a SIGPIPE that would end the test
        // process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        ASSERT_GT(n, 0);
        sent += static_cast<size_t>(n);
    }
    close(fd);
}

// Polls at most 500 times with 2 ms between, about one second. On timeout it returns what it has,
// so the caller's comparison fails instead of hanging.
std::vector<std::string> PollFor(SingleInstance& instance, size_t count)
{
    std::vector<std::string> links;
    for (int i = 0; i < 500 && links.size() < count; ++i)
    {
        instance.Poll(links);
        usleep(2000);
    }
    return links;
}

TEST(SingleInstance, ASecondLaunchHandsItsLinkToTheFirst)
{
    TestSupport::TempDir dir;
    auto first = SingleInstance::Claim(dir.Path(), "");
    ASSERT_TRUE(first) << first.Error();
    EXPECT_EQ(first.Value()->GetRole(), SingleInstance::Role::First);

    // Owner-only, in the data folder.
    struct stat info
    {
    };
    ASSERT_EQ(stat((dir.Path() / SingleInstance::SocketName).c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Two launches in a row show that the first instance goes on listening after a handover.
    for (const std::string link :
         {"montaro://tournament?tournamentPwd=a", "montaro://tournament?tournamentPwd=b"})
    {
        auto second = SingleInstance::Claim(dir.Path(), link);
        ASSERT_TRUE(second) << second.Error();
        EXPECT_EQ(second.Value()->GetRole(), SingleInstance::Role::HandedOver);
        // Comparing the whole list also catches a link that arrives twice in the same poll.
        EXPECT_EQ(PollFor(*first.Value(), 1), std::vector<std::string>{link});
    }

    // Nothing more arrives, and polling an idle socket returns at once.
    std::vector<std::string> none;
    first.Value()->Poll(none);
    EXPECT_TRUE(none.empty());
}

TEST(SingleInstance, OverLongLinksAreNeverDeliveredAndALaterLinkStillArrives)
{
    TestSupport::TempDir dir;
    auto first = SingleInstance::Claim(dir.Path(), "");
    ASSERT_TRUE(first) << first.Error();
    // One byte over the limit, the smallest length that must be refused.
    const std::string tooLong(SingleInstance::MaxLinkBytes + 1, 'x');
    auto second = SingleInstance::Claim(dir.Path(), tooLong);
    ASSERT_TRUE(second) << second.Error();
    EXPECT_EQ(second.Value()->GetRole(), SingleInstance::Role::HandedOver)
        << "an over-long link still ends the launch";

    // Goes around the limit in Claim, so here the receiving side has to drop the data.
    RawSend(dir.Path() / SingleInstance::SocketName, std::string(100000, 'y'));
    RawSend(dir.Path() / SingleInstance::SocketName, "");
    RawSend(dir.Path() / SingleInstance::SocketName, "montaro://ok");
    // If the long link, the raw bytes or the empty message were delivered, the list would differ
    // from this single link.
    EXPECT_EQ(PollFor(*first.Value(), 1), std::vector<std::string>{"montaro://ok"});
}

TEST(SingleInstance, ASocketLeftByADeadInstanceIsReplaced)
{
    TestSupport::TempDir dir;
    {
        auto first = SingleInstance::Claim(dir.Path(), "");
        ASSERT_TRUE(first);
    }
    // A crash leaves the socket file behind (the lock goes with the process).
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (dir.Path() / SingleInstance::SocketName).c_str(),
                 sizeof(address.sun_path) - 1);
    // Binding creates the socket file, and closing the descriptor does not remove it, which leaves
    // a path nobody listens on. Binding fails on an existing path, so this also shows that the
    // first instance removed its own socket file.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);

    auto next = SingleInstance::Claim(dir.Path(), "");
    ASSERT_TRUE(next) << next.Error();
    EXPECT_EQ(next.Value()->GetRole(), SingleInstance::Role::First);
    auto handed = SingleInstance::Claim(dir.Path(), "montaro://again");
    ASSERT_TRUE(handed) << handed.Error();
    // Taking the role is not enough: the replaced socket must also receive links.
    EXPECT_EQ(PollFor(*next.Value(), 1), std::vector<std::string>{"montaro://again"});
}

} // namespace
