#include "server/auth/RateLimiter.h"

namespace Montaro::Server
{
namespace
{
// Beyond this many tracked keys, keys with no failure left in the window are dropped.
constexpr size_t MaxTrackedKeys = 100000;
} // namespace

RateLimiter::RateLimiter(size_t maxFailures, Clock::duration window)
    : _maxFailures(maxFailures), _window(window)
{
}

void RateLimiter::Prune(std::deque<Clock::time_point>& times, Clock::time_point now) const
{
    while (!times.empty() && now - times.front() >= _window)
        times.pop_front();
}

bool RateLimiter::IsBlocked(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(_mutex);
    auto it = _failures.find(key);
    if (it == _failures.end())
        return false;
    Prune(it->second, now);
    return it->second.size() >= _maxFailures;
}

void RateLimiter::RecordFailure(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(_mutex);
    if (_failures.size() >= MaxTrackedKeys)
    {
        for (auto it = _failures.begin(); it != _failures.end();)
        {
            Prune(it->second, now);
            it = it->second.empty() ? _failures.erase(it) : std::next(it);
        }
    }
    auto& times = _failures[key];
    Prune(times, now);
    // Never more than the limit kept per key: a blocked client cannot grow memory.
    if (times.size() >= _maxFailures)
        times.pop_front();
    times.push_back(now);
}
} // namespace Montaro::Server
