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
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> fn)
{
    std::unique_lock lock(_mutex);
    _hasRoom.wait(lock, [&] { return _jobs.size() < _maxQueued || _stopping; });
    // While stopping, the connection is still served (the job closes its socket).
    _jobs.push_back(std::move(fn));
    Publish();
    _hasWork.notify_one();
}

void WorkerPool::shutdown()
{
    {
        std::lock_guard lock(_mutex);
        if (_stopping && _threads.empty())
            return;
        _stopping = true;
    }
    _hasWork.notify_all();
    _hasRoom.notify_all();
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
            if (_jobs.empty())
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            ++_busy;
            Publish();
            _hasRoom.notify_one();
        }
        job();
        std::lock_guard lock(_mutex);
        --_busy;
        Publish();
    }
}
} // namespace Montaro::Server
