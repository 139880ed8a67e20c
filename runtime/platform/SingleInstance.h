#pragma once

#include "runtime/platform/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{

// One running game per data folder. The first launch holds a lock file and listens on a local socket
// beside it (owner-only); a later launch hands its link over that socket and should exit. Only
// processes of the same user are heard.
class SingleInstance
{
public:
    // A longer link is not sent (the launch still hands over and should exit) and dropped when received.
    static constexpr size_t MaxLinkBytes = 2048;
    static constexpr size_t MaxPending = 16;
    static constexpr const char* SocketName = "instance.sock";
    static constexpr const char* LockName = "instance.lock";

    enum class Role
    {
        First,      // this process listens
        HandedOver, // another process got the link; this one should exit
    };

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Becomes the first instance in folder, or hands link (may be empty) to the one already running.
    static Result<std::unique_ptr<SingleInstance>> Claim(const std::filesystem::path& folder,
                                                         std::string_view link);

    Role GetRole() const { return _role; }
    // Appends the links handed over since the last call; never blocks.
    void Poll(std::vector<std::string>& out);

private:
    struct Pending
    {
        int fd = -1;
        std::string bytes;
        bool overLong = false;
    };

    SingleInstance() = default;
    static Result<void> Send(const std::filesystem::path& socketPath, std::string_view link);
    void Read(Pending& pending, std::vector<std::string>& out, bool& closed);

    Role _role = Role::First;
    int _lockFd = -1;
    int _listenFd = -1;
    std::filesystem::path _socketPath;
    std::vector<Pending> _pending;
};

} // namespace Runtime
