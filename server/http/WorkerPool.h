#pragma once

#include "server/http/Metrics.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Montaro::Server
{
// The HTTP server's task queue: a fixed set of workers, each serving one connection at a time, and a
// bounded line of accepted connections. When the line is full the accepting thread waits, so further
// clients stay in the kernel's backlog instead of piling up in memory.
class WorkerPool final : public httplib::TaskQueue
{
public:
    // The gauges in `metrics` (which must outlive the pool) follow the busy and queued counts.
    WorkerPool(size_t workers, size_t maxQueued, Metrics* metrics);
    ~WorkerPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    size_t Busy() const;
    size_t Queued() const;

private:
    void Work();
    void Publish();

    size_t _maxQueued;
    Metrics* _metrics;
    mutable std::mutex _mutex;
    std::condition_variable _hasWork;
    std::condition_variable _hasRoom;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    size_t _busy = 0;
    bool _stopping = false;
};
} // namespace Montaro::Server
