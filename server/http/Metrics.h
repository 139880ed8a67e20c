#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Montaro::Server
{
// Counters and latency histograms, rendered in the Prometheus text format. Routes are the fixed
// endpoint names (unknown paths count as "other"), so the label set stays small.
class Metrics
{
public:
    static constexpr std::array<double, 12> Buckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                       0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    void ObserveRequest(const std::string& route, int status, double seconds);
    void CountUpload(const std::string& outcome);
    void CountStoreError() { _storeErrors.fetch_add(1, std::memory_order_relaxed); }
    void SetConnectionGauges(size_t busyWorkers, size_t queued)
    {
        _busy.store(busyWorkers, std::memory_order_relaxed);
        _queued.store(queued, std::memory_order_relaxed);
    }

    std::string Render() const;

private:
    struct Histogram
    {
        std::array<uint64_t, Buckets.size()> Counts{};
        uint64_t Count = 0;
        double Sum = 0;
    };

    mutable std::mutex _mutex;
    std::map<std::pair<std::string, int>, uint64_t> _requests;
    std::map<std::string, Histogram> _latency;
    std::map<std::string, uint64_t> _uploads;
    std::atomic<uint64_t> _storeErrors{0};
    std::atomic<size_t> _busy{0};
    std::atomic<size_t> _queued{0};
};
} // namespace Montaro::Server
