#pragma once

#include "server/http/Metrics.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Montaro::Server
{
// The request work behind the event-driven front: a fixed set of workers (the database calls block)
// and a bounded line of requests. A full line refuses at once, so a flood costs a quick 503, not memory.
class WorkerPool
{
public:
    // The gauges in `metrics` (which must outlive the pool) follow the busy and queued counts.
    WorkerPool(size_t workers, size_t maxQueued, Metrics* metrics);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the line is full or the pool is stopping; the job is then dropped.
    bool TryEnqueue(std::function<void()> job);
    // Finishes the jobs being run, drops the waiting ones and joins the workers.
    void Shutdown();

    size_t Busy() const;
    size_t Queued() const;

private:
    void Work();
    void Publish();

    size_t _maxQueued;
    Metrics* _metrics;
    mutable std::mutex _mutex;
    std::condition_variable _hasWork;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    size_t _busy = 0;
    bool _stopping = false;
};
} // namespace Montaro::Server
