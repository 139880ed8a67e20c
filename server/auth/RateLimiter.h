#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Montaro::Server
{
// Counts failed attempts per key (a user, an address) inside a sliding window. Kept in memory per
// process: with several server processes each one allows the limit on its own.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(size_t maxFailures, Clock::duration window);

    bool IsBlocked(const std::string& key, Clock::time_point now);
    void RecordFailure(const std::string& key, Clock::time_point now);

private:
    void Prune(std::deque<Clock::time_point>& times, Clock::time_point now) const;

    size_t _maxFailures;
    Clock::duration _window;
    std::mutex _mutex;
    std::unordered_map<std::string, std::deque<Clock::time_point>> _failures;
};
} // namespace Montaro::Server
