/*
 * Runs queued jobs on a fixed set of threads and refuses new ones when the line is full.
 * TryEnqueue puts a job at the back and wakes one worker, which takes it from the front in Work
 * and runs it outside the lock. Changes to the line or the busy count are published to the gauges
 * under the same mutex.
 */
#include "server/http/WorkerPool.h"

namespace Montaro::Server
{
WorkerPool::WorkerPool(size_t workers, size_t maxQueued, Metrics* metrics)
    : _maxQueued(maxQueued == 0 ? 1 : maxQueued), _metrics(metrics)
{
    for (size_t i = 0; i < workers; ++i)
        _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    Shutdown();
}

bool WorkerPool::TryEnqueue(std::function<void()> job)
{
    std::lock_guard lock(_mutex);
    if (_stopping || _jobs.size() >= _maxQueued)
        return false;
    _jobs.push_back(std::move(job));
    Publish();
    _hasWork.notify_one();
    return true;
}

void WorkerPool::Shutdown()
{
    // Declared outside the locked block so that the dropped jobs, and whatever they captured, are
    // destroyed after the mutex is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
        Publish();
    }
    _hasWork.notify_all();
    for (auto& t : _threads)
        if (t.joinable())
            t.join();
    _threads.clear();
}

size_t WorkerPool::Busy() const
{
    std::lock_guard lock(_mutex);
    return _busy;
}

size_t WorkerPool::Queued() const
{
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

// Called with the mutex held.
void WorkerPool::Publish()
{
    if (_metrics)
        _metrics->SetConnectionGauges(_busy, _jobs.size());
}

void WorkerPool::Work()
{
    for (;;)
    {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _hasWork.wait(lock, [&] { return !_jobs.empty() || _stopping; });
            if (_stopping)
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            ++_busy;
            Publish();
        }
        job();
        // Destroys the job's captures while the worker still counts as busy and before the mutex
        // is taken.
        job = nullptr;
        std::lock_guard lock(_mutex);
        --_busy;
        Publish();
    }
}
} // namespace Montaro::Server
