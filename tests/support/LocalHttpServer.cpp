/*
 * Runs a small HTTP/1.1 peer on threads of its own: one accepts connections, and each connection
 * gets a worker that reads a request, has Choose record it and pick the answer, and writes that
 * answer back. The mutex guards the script, the recorded requests and the lists of workers and
 * open sockets, while the stop flag and the connection count are atomic. Stop ends the accept
 * thread first, then wakes the workers and joins them without holding the mutex, which they need
 * to finish.
 */
#include "tests/support/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport
{
namespace
{
// Checked before each further read, so the buffer can pass this by up to one chunk.
constexpr size_t MaxHeaderBytes = 256 * 1024;
constexpr size_t MaxBodyBytes = 64 * 1024 * 1024;

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// send may take only part of the data, so this loops over the rest. MSG_NOSIGNAL makes a peer that
// has gone show up as an error here; without it SIGPIPE could end the whole test program.
bool SendAll(int fd, std::string_view data)
{
    while (!data.empty())
    {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
} // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const
{
    for (const auto& [n, v] : Headers)
        if (SameName(n, name))
            return v;
    return std::nullopt;
}

std::vector<std::string> RecordedRequest::HeaderValues(std::string_view name) const
{
    std::vector<std::string> out;
    for (const auto& [n, v] : Headers)
        if (SameName(n, name))
            out.push_back(v);
    return out;
}

LocalHttpServer::LocalHttpServer()
{
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listenFd < 0)
        throw std::runtime_error("LocalHttpServer: socket failed");
    int one = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below. The socket
    // listens before the thread starts, so a client may connect as soon as the constructor
    // returns.
    addr.sin_port = 0;
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(_listenFd, 64) != 0)
        throw std::runtime_error(std::string("LocalHttpServer: cannot listen: ") + std::strerror(errno));
    socklen_t len = sizeof addr;
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    if (::pipe2(_wakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("LocalHttpServer: pipe failed");
    _acceptThread = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    Stop();
}

std::string LocalHttpServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

void LocalHttpServer::Stop()
{
    // Only the first call does the work, so a test may call Stop and leave the destructor to call
    // it again.
    if (_stopping.exchange(true))
        return;
    // The accept thread polls without a time-out, so it needs this byte to wake. Joining it before
    // the workers are taken means that none can be added afterwards.
    char b = 1;
    (void)!::write(_wakePipe[1], &b, 1);
    if (_acceptThread.joinable())
        _acceptThread.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        // Shutting down wakes a worker blocked in recv or send, but the descriptor stays open, as
        // Serve closes its own.
        for (int fd : _openFds)
            ::shutdown(fd, SHUT_RDWR);
        // Serve takes the mutex on its way out, so the joins must come after it is released.
        workers.swap(_workers);
    }
    for (auto& w : workers)
        w.join();
    ::close(_listenFd);
    ::close(_wakePipe[0]);
    ::close(_wakePipe[1]);
}

void LocalHttpServer::Enqueue(ScriptedResponse response)
{
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(response));
}

void LocalHttpServer::SetHandler(std::function<ScriptedResponse(const RecordedRequest&)> handler)
{
    std::lock_guard lock(_mutex);
    _handler = std::move(handler);
}

void LocalHttpServer::SetDefaultResponse(ScriptedResponse response)
{
    std::lock_guard lock(_mutex);
    _default = std::move(response);
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

size_t LocalHttpServer::RequestCount() const
{
    std::lock_guard lock(_mutex);
    return _requests.size();
}

bool LocalHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(_mutex);
    // Requests count from when they are recorded, which is before their answer is sent.
    return _changed.wait_for(lock, timeout, [&] { return _requests.size() >= count; });
}

ScriptedResponse LocalHttpServer::Choose(const RecordedRequest& request)
{
    std::function<ScriptedResponse(const RecordedRequest&)> handler;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
        _changed.notify_all();
        if (!_queue.empty())
        {
            ScriptedResponse r = std::move(_queue.front());
            _queue.pop_front();
            return r;
        }
        if (!_handler)
            return _default;
        // Works on a copy so that the handler runs without the mutex and may itself call Requests
        // or Enqueue. Handlers for different connections can run at the same time.
        handler = _handler;
    }
    return handler(request);
}

void LocalHttpServer::AcceptLoop()
{
    for (;;)
    {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents || _stopping)
            return;
        int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++_connections;
        std::lock_guard lock(_mutex);
        _openFds.push_back(fd);
        _workers.emplace_back([this, fd] { Serve(fd); });
    }
}

void LocalHttpServer::Serve(int fd)
{
    std::string buffer;
    char chunk[16384];
    // Reads until the buffer holds at least `need` bytes; false when the peer or Stop ends it.
    auto fill = [&](size_t need)
    {
        while (buffer.size() < need)
        {
            pollfd p{fd, POLLIN, 0};
            // Waits at most 50 ms at a time, so a quiet connection still notices _stopping. A
            // time-out or an interrupted poll just tries again.
            int rc = ::poll(&p, 1, 50);
            if (_stopping)
                return false;
            if (rc <= 0)
                continue;
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        return true;
    };

    bool open = true;
    while (open && !_stopping)
    {
        size_t end;
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
        {
            if (buffer.size() > MaxHeaderBytes || !fill(buffer.size() + 1))
            {
                open = false;
                break;
            }
        }
        if (!open)
            break;

        RecordedRequest req;
        std::string_view head(buffer.data(), end);
        size_t lineEnd = head.find("\r\n");
        std::string_view requestLine = head.substr(0, lineEnd);
        // The target lies between the first and the last space: in "GET /a?b HTTP/1.1" they are at
        // 3 and 8, which gives the four characters "/a?b". A line with a single space or none ends
        // the connection.
        size_t s1 = requestLine.find(' '), s2 = requestLine.rfind(' ');
        if (s1 == std::string_view::npos || s2 == s1)
            break;
        req.Method = std::string(requestLine.substr(0, s1));
        req.Target = std::string(requestLine.substr(s1 + 1, s2 - s1 - 1));
        req.Version = std::string(requestLine.substr(s2 + 1));
        size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
        while (pos < head.size())
        {
            size_t next = head.find("\r\n", pos);
            if (next == std::string_view::npos)
                next = head.size();
            std::string_view line = head.substr(pos, next - pos);
            size_t colon = line.find(':');
            if (colon != std::string_view::npos)
                req.Headers.emplace_back(std::string(line.substr(0, colon)),
                                         std::string(Trim(line.substr(colon + 1))));
            pos = next + 2;
        }
        // Erased only now because head and the views cut from it point into the buffer. What
        // remains is the start of the body or of the next request.
        buffer.erase(0, end + 4);

        size_t length = 0;
        if (auto cl = req.Header("Content-Length"))
        {
            char* endp = nullptr;
            length = std::strtoul(cl->c_str(), &endp, 10);
            // Text after the digits, as in "12x", ends the connection; without the header the
            // length stays 0 and no body is read.
            if (cl->empty() || *endp != '\0')
                break;
        }
        if (length > MaxBodyBytes || !fill(length))
            break;
        req.Body = buffer.substr(0, length);
        buffer.erase(0, length);

        auto connection = req.Header("Connection");
        bool close = (connection && SameName(*connection, "close")) || req.Version == "HTTP/1.0";

        ScriptedResponse r = Choose(req);
        // Sleeps in steps of at most 10 ms so that Stop need not wait out a long delay; 25 ms
        // become 10, 10 and 5.
        for (auto waited = std::chrono::milliseconds(0); waited < r.Delay && !_stopping;
             waited += std::chrono::milliseconds(10))
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min<long>(10, (r.Delay - waited).count())));
        if (_stopping || r.DropConnection)
            break;

        std::string out =
            "HTTP/1.1 " + std::to_string(r.Status) + (r.Reason.empty() ? "" : " " + r.Reason) + "\r\n";
        for (const auto& [n, v] : r.Headers)
            out += n + ": " + v + "\r\n";
        // HTTP gives these answers no body. On a connection kept open, the client would take body
        // bytes for the start of the next answer.
        bool noBody =
            r.Status == 204 || r.Status == 304 || (r.Status >= 100 && r.Status < 200) || req.Method == "HEAD";
        if (r.ChunkSize > 0 && !noBody)
            out += "Transfer-Encoding: chunked\r\n";
        else if (!noBody)
            out += "Content-Length: " + std::to_string(r.Body.size()) + "\r\n";
        if (close)
            out += "Connection: close\r\n";
        out += "\r\n";
        if (r.ChunkSize > 0 && !noBody)
        {
            char size[32];
            // Sizes are written in hexadecimal. Ten bytes with a ChunkSize of 4 go out as chunks
            // of 4, 4 and 2, then the closing chunk of size 0.
            for (size_t at = 0; at < r.Body.size(); at += r.ChunkSize)
            {
                size_t n = std::min(r.ChunkSize, r.Body.size() - at);
                std::snprintf(size, sizeof size, "%zx\r\n", n);
                out += size;
                out.append(r.Body, at, n);
                out += "\r\n";
            }
            out += "0\r\n\r\n";
        }
        else if (!noBody)
            out += r.Body;
        if (!SendAll(fd, out) || close)
            break;
    }

    std::lock_guard lock(_mutex);
    // Taken off the list before it is closed, under the mutex, so that Stop cannot shut down a
    // number the system has since given to another descriptor.
    _openFds.erase(std::remove(_openFds.begin(), _openFds.end(), fd), _openFds.end());
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace TestSupport
