/*
 * Uses a file lock to decide which process owns a data folder and a Unix socket to pass links to
 * that process. Claim takes the lock without waiting: the winner opens the listening socket, and a
 * loser calls Send with its link and keeps no descriptors. The owner then calls Poll repeatedly,
 * which accepts new connections and lets Read gather each one's bytes until the sender closes.
 * Closing is the only end-of-message mark, so one connection carries at most one link.
 */
#include "runtime/platform/SingleInstance.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace Runtime
{

namespace
{
// Reads errno, so it has to run before any cleanup such as close(), which may overwrite the value.
std::string Errno(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

Result<sockaddr_un> Address(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The comparison is >= because the terminating null must fit too: with Linux's 108-byte
    // sun_path, a path of 107 bytes is the longest accepted.
    if (text.size() >= sizeof(address.sun_path))
        return Result<sockaddr_un>::Fail("the instance socket path is too long: " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return Result<sockaddr_un>::Ok(address);
}

// The kernel recorded these credentials when the peer connected, so the sender cannot choose them.
// A failed query counts as a different user.
bool SameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}
} // namespace

SingleInstance::~SingleInstance()
{
    for (Pending& pending : _pending)
        close(pending.fd);
    // The socket file goes before the lock is released. In the other order a new first instance
    // could bind its own socket in between and have it unlinked here. A handed-over instance has
    // _listenFd at -1 and so leaves the owner's socket alone.
    if (_listenFd >= 0)
    {
        close(_listenFd);
        unlink(_socketPath.c_str());
    }
    if (_lockFd >= 0)
        close(_lockFd); // releases the lock
}

Result<std::unique_ptr<SingleInstance>> SingleInstance::Claim(const std::filesystem::path& folder,
                                                              std::string_view link)
{
    using R = Result<std::unique_ptr<SingleInstance>>;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::unique_ptr<SingleInstance> instance(new SingleInstance());
    instance->_socketPath = folder / SocketName;

    const std::filesystem::path lockPath = folder / LockName;
    instance->_lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (instance->_lockFd < 0)
        return R::Fail(Errno("cannot open " + lockPath.string()));
    // The kernel drops a flock when its holder dies, so a leftover lock file does not block the
    // next launch; only a live holder gives EWOULDBLOCK.
    if (flock(instance->_lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno != EWOULDBLOCK)
            return R::Fail(Errno("cannot lock " + lockPath.string()));
        close(std::exchange(instance->_lockFd, -1));
        instance->_role = Role::HandedOver;
        // An over-long link is ignored, as the running game would ignore it; this launch still ends.
        if (link.size() > MaxLinkBytes)
            link = {};
        // The first instance may still be setting up its socket: try for a moment.
        Result<void> sent = Result<void>::Fail("not sent");
        // 40 tries with 50 ms pauses give the owner about two seconds to reach listen() before
        // this launch reports failure.
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            sent = Send(instance->_socketPath, link);
            if (sent)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!sent)
            return R::Fail("another instance runs but did not take the link: " + sent.Error());
        return R::Ok(std::move(instance));
    }

    Result<sockaddr_un> address = Address(instance->_socketPath);
    if (!address)
        return R::Fail(address.Error());
    // Left by a process that died: we hold the lock, so nobody listens there.
    unlink(instance->_socketPath.c_str());
    // Non-blocking, so that accept4 in Poll returns at once when nobody is waiting.
    instance->_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (instance->_listenFd < 0)
        return R::Fail(Errno("cannot make the instance socket"));
    // Owner-only from the moment it exists.
    const mode_t previous = umask(0177);
    const int bound =
        bind(instance->_listenFd, reinterpret_cast<const sockaddr*>(&address.Value()), sizeof(sockaddr_un));
    // The umask belongs to the whole process, so it is put back straight after bind, whether or
    // not bind worked.
    umask(previous);
    if (bound != 0 || chmod(instance->_socketPath.c_str(), 0600) != 0 || listen(instance->_listenFd, 8) != 0)
    {
        const std::string why = Errno("cannot listen on " + instance->_socketPath.string());
        // Resetting the descriptor to -1 keeps the destructor from closing it a second time.
        close(std::exchange(instance->_listenFd, -1));
        return R::Fail(why);
    }
    return R::Ok(std::move(instance));
}

// An empty link skips the loop: the owner sees a connection that closes without data and reports
// nothing.
Result<void> SingleInstance::Send(const std::filesystem::path& socketPath, std::string_view link)
{
    Result<sockaddr_un> address = Address(socketPath);
    if (!address)
        return Result<void>::Fail(address.Error());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Result<void>::Fail(Errno("socket"));
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address.Value()), sizeof(sockaddr_un)) != 0)
    {
        const std::string why = Errno("connect");
        close(fd);
        return Result<void>::Fail(why);
    }
    size_t sent = 0;
    while (sent < link.size())
    {
        // MSG_NOSIGNAL turns a vanished receiver into an EPIPE error instead of a SIGPIPE that
        // would end the process. A send may take only part of the data, hence the running offset.
        const ssize_t n = send(fd, link.data() + sent, link.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            const std::string why = Errno("send");
            close(fd);
            return Result<void>::Fail(why);
        }
        sent += static_cast<size_t>(n);
    }
    close(fd);
    return Result<void>::Ok();
}

void SingleInstance::Poll(std::vector<std::string>& out)
{
    if (_listenFd < 0)
        return;
    while (true)
    {
        const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            break;
        // A sender that never finishes must not pile up connections.
        if (!SameUser(fd) || _pending.size() >= MaxPending)
        {
            close(fd);
            continue;
        }
        _pending.push_back(Pending{fd, {}, false});
    }
    // Erasing moves the next connection into slot i, so i advances only when the current one
    // stays.
    for (size_t i = 0; i < _pending.size();)
    {
        bool closed = false;
        Read(_pending[i], out, closed);
        if (closed)
        {
            close(_pending[i].fd);
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            ++i;
    }
}

// Takes whatever has arrived and leaves closed false if the sender may still write; the bytes wait
// in pending for the next Poll.
void SingleInstance::Read(Pending& pending, std::vector<std::string>& out, bool& closed)
{
    char buffer[512];
    while (true)
    {
        const ssize_t n = recv(pending.fd, buffer, sizeof buffer, 0);
        if (n > 0)
        {
            // Past the limit the rest is drained and dropped, never kept.
            if (!pending.overLong && pending.bytes.size() + static_cast<size_t>(n) <= MaxLinkBytes)
                pending.bytes.append(buffer, static_cast<size_t>(n));
            else
            {
                // The flag has to outlive the cleared buffer, or later chunks would fit again and
                // the tail would pass for a link. With the limit at 2048, four full 512-byte reads
                // are kept and one more byte discards them all.
                pending.overLong = true;
                pending.bytes.clear();
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // End of the sender's message (or a broken connection).
        closed = true;
        // Only an orderly close (n == 0) delivers the link; after a receive error the partial
        // bytes are dropped.
        if (n == 0 && !pending.overLong && !pending.bytes.empty())
            out.push_back(std::move(pending.bytes));
        return;
    }
}

} // namespace Runtime
