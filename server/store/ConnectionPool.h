#pragma once

#include "server/store/IStore.h"
#include "server/store/SqlConnection.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Montaro::Server
{
// Up to `size` connections, made on demand; a thread waits for a free one when all are lent out, but
// not forever: past the wait limit the call fails as a store error rather than hanging the request.
class ConnectionPool
{
public:
    using Factory = std::function<std::unique_ptr<ISqlConnection>()>;

    ConnectionPool(size_t size, Factory factory) : _size(size), _factory(std::move(factory)) {}

    class Lease
    {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<ISqlConnection> c)
            : _pool(&pool), _connection(std::move(c))
        {
        }
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease()
        {
            if (_connection)
                _pool->Return(std::move(_connection), _broken);
        }
        ISqlConnection& operator*() const { return *_connection; }
        ISqlConnection* operator->() const { return _connection.get(); }
        // A connection in an unknown state is closed instead of being lent again.
        void MarkBroken() { _broken = true; }
        // The link is gone (the database restarted): the idle ones date from before it, so they go too.
        void MarkDead()
        {
            _broken = true;
            _pool->DropIdle();
        }

    private:
        ConnectionPool* _pool;
        std::unique_ptr<ISqlConnection> _connection;
        bool _broken = false;
    };

    Lease Acquire()
    {
        std::unique_lock lock(_mutex);
        if (!_available.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return !_idle.empty() || _made < _size; }))
            throw StoreError("every database connection is busy");
        if (!_idle.empty())
        {
            auto c = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(c));
        }
        ++_made;
        lock.unlock();
        try
        {
            return Lease(*this, _factory());
        }
        catch (...)
        {
            lock.lock();
            --_made;
            _available.notify_one();
            throw;
        }
    }

private:
    void DropIdle()
    {
        std::vector<std::unique_ptr<ISqlConnection>> dropped;
        std::lock_guard lock(_mutex);
        _made -= _idle.size();
        dropped.swap(_idle);
        _available.notify_all();
    }

    void Return(std::unique_ptr<ISqlConnection> c, bool broken)
    {
        std::lock_guard lock(_mutex);
        if (broken)
            --_made;
        else
            _idle.push_back(std::move(c));
        _available.notify_one();
    }

    size_t _size;
    Factory _factory;
    std::mutex _mutex;
    std::condition_variable _available;
    std::vector<std::unique_ptr<ISqlConnection>> _idle;
    size_t _made = 0;
};
} // namespace Montaro::Server
