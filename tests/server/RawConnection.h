#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace ServerTests
{
// A raw loopback connection, optionally from another loopback address (127.0.0.2 ...), for what a
// well-behaved client never sends.
class Raw
{
public:
    Raw(int port, const char* from = nullptr)
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        if (from)
        {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, from, &local.sin_addr);
            bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        timeval tv{10, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~Raw() { close(_fd); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool Connected() const { return _connected; }
    bool Send(std::string_view text)
    {
        while (!text.empty())
        {
            const ssize_t n = send(_fd, text.data(), text.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            text.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    // The status code of the first answer, or 0 when the connection closed without one.
    int Status()
    {
        std::string got;
        char buffer[4096];
        while (got.find("\r\n") == std::string::npos)
        {
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return 0;
            got.append(buffer, static_cast<size_t>(n));
        }
        return std::stoi(got.substr(9, 3));
    }
    // True once the server has closed the connection (waits up to the receive timeout).
    bool ClosedByServer()
    {
        char buffer[256];
        for (;;)
        {
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET))
                return true;
            if (n < 0)
                return false;
        }
    }

private:
    int _fd = -1;
    bool _connected = false;
};

} // namespace ServerTests
