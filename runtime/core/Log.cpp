/*
 * Sends each log line to the console and then to the registered sinks, with one process-wide state
 * and its mutex behind the static functions. The console has its own switch, level threshold and
 * mute counter, and none of these affect the other sinks. Capture sinks store lines under a
 * separate mutex, so they can be read while other threads log. A scoped capture registers such a
 * sink and mutes the console until it is destroyed.
 */
#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Runtime
{
namespace
{
struct LogState
{
    // Recursive, so a thread that already holds the lock, such as one inside a sink's Write, can
    // call Log again without deadlocking.
    std::recursive_mutex Mutex;
    std::vector<std::shared_ptr<ILogSink>> Sinks;
    ConsoleSink Console;
    bool ConsoleEnabled = true;
    // A counter rather than a flag, so that nested captures keep the console muted until the last
    // one ends.
    int ConsoleDepthMuted = 0;
    LogLevel MinimumConsole = LogLevel::Info;
};

LogState& State()
{
    static LogState state;
    return state;
}
} // namespace

const char* ToString(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "?";
}

void Log::Info(std::string_view line)
{
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line)
{
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line)
{
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line)
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.ConsoleEnabled && s.ConsoleDepthMuted == 0 && level >= s.MinimumConsole)
    {
        s.Console.Write(level, line);
    }
    for (auto& sink : s.Sinks)
    {
        sink->Write(level, line);
    }
}

void Log::AddSink(std::shared_ptr<ILogSink> sink)
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.Sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink)
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    // Compares pointers and removes each match, so a sink added twice is gone after one call.
    s.Sinks.erase(std::remove(s.Sinks.begin(), s.Sinks.end(), sink), s.Sinks.end());
}

void Log::SetConsoleEnabled(bool enabled)
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.ConsoleEnabled = enabled;
}

void Log::SetMinimumConsoleLevel(LogLevel level)
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.MinimumConsole = level;
}

void ConsoleSink::Write(LogLevel level, std::string_view line)
{
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null character, so the length is passed as the precision,
    // which must be an int.
    std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
    std::fflush(out);
}

// Opens for appending, so earlier content is kept. If the open fails, _file stays null and Write
// drops its lines.
FileSink::FileSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink()
{
    if (_file)
    {
        std::fclose(_file);
    }
}

void FileSink::Write(LogLevel level, std::string_view line)
{
    if (!_file)
    {
        return;
    }
    std::fprintf(_file, "[%s] %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
    // Flushing after each line hands it to the system at once, so it is not left in the buffer if
    // the process crashes.
    std::fflush(_file);
}

void CaptureSink::Write(LogLevel level, std::string_view line)
{
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(line)});
}

std::vector<CapturedLine> CaptureSink::Lines() const
{
    // The copy is made under the lock, so the caller can walk the result while other threads go on
    // adding lines.
    std::lock_guard lock(_mutex);
    return _lines;
}

bool CaptureSink::Contains(std::string_view fragment) const
{
    return Count(fragment) > 0;
}

bool CaptureSink::Contains(LogLevel level, std::string_view fragment) const
{
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const CapturedLine& l)
                       { return l.Level == level && l.Text.find(fragment) != std::string::npos; });
}

size_t CaptureSink::Count(std::string_view fragment) const
{
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(),
                                             [&](const CapturedLine& l)
                                             { return l.Text.find(fragment) != std::string::npos; }));
}

void CaptureSink::Clear()
{
    std::lock_guard lock(_mutex);
    _lines.clear();
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CaptureSink>())
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    ++s.ConsoleDepthMuted;
    s.Sinks.push_back(_sink);
}

ScopedLogCapture::~ScopedLogCapture()
{
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    --s.ConsoleDepthMuted;
    std::shared_ptr<ILogSink> sink = _sink;
    s.Sinks.erase(std::remove(s.Sinks.begin(), s.Sinks.end(), sink), s.Sinks.end());
}

} // namespace Runtime
