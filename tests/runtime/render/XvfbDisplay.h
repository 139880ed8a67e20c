#pragma once

// Gives a test or benchmark process an X display with Mesa's software GL: a private Xvfb on the first
// free display number, stopped when the process ends. MONTARO_USE_DISPLAY=1 keeps the DISPLAY already
// set instead (to watch a test draw).

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace MontaroTest
{

class XvfbDisplay
{
public:
    // False, with the reason, when no display can be had (no Xvfb installed, none would start).
    static bool Ensure(std::string& reason)
    {
        static XvfbDisplay display;
        reason = display._reason;
        return display._ready;
    }

    ~XvfbDisplay()
    {
        if (_pid > 0)
        {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }

private:
    XvfbDisplay()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        // One rasteriser thread: repeatable timings, and no driver threads alive at the leak check.
        setenv("LP_NUM_THREADS", "0", 0);
        const char* use = std::getenv("MONTARO_USE_DISPLAY");
        const char* current = std::getenv("DISPLAY");
        if (use && std::string(use) == "1" && current && *current)
        {
            _ready = true;
            return;
        }
        if (!Installed())
        {
            _reason = "Xvfb is not installed (scripts/packages/render.txt lists it)";
            return;
        }
        // Display numbers from a per-process offset so parallel test programs rarely collide.
        const int base = 100 + static_cast<int>(getpid() % 400);
        for (int attempt = 0; attempt < 40 && !_ready; ++attempt)
        {
            const int number = base + attempt;
            if (Exists(Numbered("/tmp/.X", number, "-lock")) ||
                Exists(Numbered("/tmp/.X11-unix/X", number, "")))
                continue;
            Start(number);
        }
        if (!_ready && _reason.empty())
            _reason = "no free display number for Xvfb";
    }

    // Built by appending: g++ 12 warns falsely on literal + to_string at -O2.
    static std::string Numbered(const char* before, int number, const char* after)
    {
        std::string text = before;
        text += std::to_string(number);
        text += after;
        return text;
    }

    static bool Exists(const std::string& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    static bool Installed()
    {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size())
        {
            const size_t end = dirs.find(':', start);
            const std::string dir =
                dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0)
                return true;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return false;
    }

    void Start(int number)
    {
        const std::string name = Numbered(":", number, "");
        const pid_t pid = fork();
        if (pid < 0)
        {
            _reason = "fork failed";
            return;
        }
        if (pid == 0)
        {
            // Dies with the test process, even one that crashes before its destructors run.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Quiet child: Xvfb's banner and font warnings are noise in test output.
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0)
            {
                dup2(null, 1);
                dup2(null, 2);
            }
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = Numbered("/tmp/.X11-unix/X", number, "");
        for (int i = 0; i < 100; ++i)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                _reason = "Xvfb exited at start on " + name;
                return;
            }
            if (Exists(socket))
            {
                _pid = pid;
                _ready = true;
                _reason.clear();
                setenv("DISPLAY", name.c_str(), 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        _reason = "Xvfb did not come up on " + name;
    }

    pid_t _pid = -1;
    bool _ready = false;
    std::string _reason;
};

} // namespace MontaroTest
