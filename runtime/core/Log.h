#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{

enum class LogLevel
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

const char* ToString(LogLevel level);

// Receives every line written through Log. Sinks are called under Log's lock, in the order added.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Process-wide log. No line may carry a password, token or join secret: callers mask them.
class Log
{
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Console output is on by default; tests and tools may silence it.
    static void SetConsoleEnabled(bool enabled);
    static void SetMinimumConsoleLevel(LogLevel level);
};

class ConsoleSink final : public ILogSink
{
public:
    void Write(LogLevel level, std::string_view line) override;
};

class FileSink final : public ILogSink
{
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    bool IsOpen() const { return _file != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* _file = nullptr;
};

struct CapturedLine
{
    LogLevel Level;
    std::string Text;
};

// Keeps every line for tests to read.
class CaptureSink final : public ILogSink
{
public:
    void Write(LogLevel level, std::string_view line) override;
    std::vector<CapturedLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<CapturedLine> _lines;
};

// Adds a capture sink for the lifetime of the scope (and silences the console meanwhile).
class ScopedLogCapture
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureSink& Sink() { return *_sink; }
    bool Contains(std::string_view fragment) const { return _sink->Contains(fragment); }
    bool Contains(LogLevel level, std::string_view fragment) const
    {
        return _sink->Contains(level, fragment);
    }
    size_t Count(std::string_view fragment) const { return _sink->Count(fragment); }

private:
    std::shared_ptr<CaptureSink> _sink;
};

} // namespace Runtime
