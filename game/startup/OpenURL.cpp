#include "game/startup/OpenURL.h"

#include "runtime/core/Log.h"

#include <cctype>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool OpenURL::IsWebAddress(const std::string& url)
{
    auto startsWith = [&](std::string_view scheme)
    {
        if (url.size() <= scheme.size())
            return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
                return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::string OpenURL::Opener()
{
    const char* opener = std::getenv("MONTARO_URL_OPENER");
    return opener && *opener ? opener : "xdg-open";
}

void OpenURL::Open()
{
    if (!IsWebAddress(_url))
    {
        Runtime::Log::Warning("Not a web address, not opened: " + _url);
        return;
    }
    // No shell: the address is one argument of the handler, whatever characters it holds.
    std::string program = Opener();
    std::string url = _url;
    char* argv[] = {program.data(), url.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0)
    {
        Runtime::Log::Error("Cannot open " + _url + " with " + program);
        return;
    }
    // Reap the handler when it exits so it leaves no zombie; the game does not wait for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
