#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Runtime
{

// Identifies one subscription of one event. Zero is "no subscription".
struct EventHandle
{
    uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
    bool operator==(const EventHandle&) const = default;
};

namespace detail
{
// What a ScopedSubscription needs from an event without knowing its argument types.
class IEventUnsubscriber
{
public:
    virtual ~IEventUnsubscriber() = default;
    virtual bool Unsubscribe(EventHandle handle) = 0;
};
} // namespace detail

// Ends its subscription when destroyed. Move-only; safe if the event dies first.
class ScopedSubscription
{
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::IEventUnsubscriber> event, EventHandle handle)
        : _event(std::move(event)), _handle(handle)
    {
    }
    ~ScopedSubscription() { Reset(); }
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : _event(std::move(other._event)), _handle(std::exchange(other._handle, {}))
    {
    }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _event = std::move(other._event);
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    void Reset()
    {
        if (auto event = _event.lock(); event && _handle.IsValid())
            event->Unsubscribe(_handle);
        _event.reset();
        _handle = {};
    }
    // Keeps the subscription alive beyond this object.
    EventHandle Release()
    {
        _event.reset();
        return std::exchange(_handle, {});
    }
    EventHandle Handle() const { return _handle; }
    bool IsActive() const { return _handle.IsValid() && !_event.expired(); }

private:
    std::weak_ptr<detail::IEventUnsubscriber> _event;
    EventHandle _handle;
};

// Synchronous multicast event. Handlers run in subscription order. A handler may unsubscribe itself or
// others, subscribe new handlers (first called on the next Raise) or raise the event again. Raise
// itself does not allocate. Main thread only.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventHandle Subscribe(Handler handler) { return StateForWrite().Add(std::move(handler)); }

    // The subscription ends when the returned object is destroyed.
    [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler)
    {
        EventHandle handle = StateForWrite().Add(std::move(handler));
        return ScopedSubscription(std::weak_ptr<detail::IEventUnsubscriber>(_state), handle);
    }

    bool Unsubscribe(EventHandle handle) { return _state && _state->Unsubscribe(handle); }
    void Clear()
    {
        if (_state)
            _state->Clear();
    }
    size_t SubscriberCount() const { return _state ? _state->Count() : 0; }

    template <class... A> void Raise(A&&... args) const
    {
        if (!_state)
            return;
        // Keeps the subscriber list alive if a handler destroys the event's owner.
        std::shared_ptr<State> state = _state;
        state->Dispatch(args...);
    }

private:
    struct Slot
    {
        uint64_t Id;
        Handler Fn;
    };

    class State final : public detail::IEventUnsubscriber
    {
    public:
        EventHandle Add(Handler handler)
        {
            EventHandle handle{++_nextId};
            // While dispatching, the slots must not move: a running handler lives in one of them.
            if (_depth > 0)
                _pending.push_back({handle.Id, std::move(handler)});
            else
                _slots.push_back({handle.Id, std::move(handler)});
            return handle;
        }

        bool Unsubscribe(EventHandle handle) override
        {
            if (!handle.IsValid())
                return false;
            for (size_t i = 0; i < _slots.size(); ++i)
            {
                if (_slots[i].Id != handle.Id)
                    continue;
                if (_depth > 0)
                {
                    _slots[i].Id = 0; // removed once dispatch ends
                    _dirty = true;
                }
                else
                    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
            for (size_t i = 0; i < _pending.size(); ++i)
            {
                if (_pending[i].Id == handle.Id)
                {
                    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        }

        void Clear()
        {
            _pending.clear();
            if (_depth > 0)
            {
                for (Slot& slot : _slots)
                    slot.Id = 0;
                _dirty = true;
            }
            else
                _slots.clear();
        }

        size_t Count() const
        {
            size_t n = _pending.size();
            for (const Slot& slot : _slots)
                n += slot.Id != 0 ? 1 : 0;
            return n;
        }

        template <class... A> void Dispatch(A&... args)
        {
            const size_t count = _slots.size();
            ++_depth;
            struct DepthGuard
            {
                State* self;
                ~DepthGuard() { self->EndDispatch(); }
            } guard{this};
            for (size_t i = 0; i < count; ++i)
            {
                if (_slots[i].Id != 0)
                    _slots[i].Fn(args...);
            }
        }

    private:
        void EndDispatch()
        {
            if (--_depth > 0)
                return;
            if (_dirty)
            {
                std::erase_if(_slots, [](const Slot& slot) { return slot.Id == 0; });
                _dirty = false;
            }
            if (!_pending.empty())
            {
                for (Slot& slot : _pending)
                    _slots.push_back(std::move(slot));
                _pending.clear();
            }
        }

        std::vector<Slot> _slots;
        std::vector<Slot> _pending;
        uint64_t _nextId = 0;
        int _depth = 0;
        bool _dirty = false;
    };

    State& StateForWrite()
    {
        if (!_state) // moved-from events stay usable
            _state = std::make_shared<State>();
        return *_state;
    }

    std::shared_ptr<State> _state;
};

} // namespace Runtime
