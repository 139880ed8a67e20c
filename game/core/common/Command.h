/*
 * Stores a callable together with its arguments, so that code holding only an ICommand can run it
 * later. There is one specialization per argument count, and the primary template is only
 * declared, so five arguments do not compile. Execute leaves the stored values in place and can be
 * repeated.
 */
#pragma once

#include "game/core/common/ICommand.h"

#include <functional>
#include <utility>

namespace Hollowpine::Core::Common
{

// An action bound to zero to four stored arguments; Execute() calls it with them.
template <class... T> class Command;

template <> class Command<> : public ICommand
{
public:
    explicit Command(std::function<void()> action) : _action(std::move(action)) {}
    void Execute() override
    {
        // Calling an empty std::function would throw std::bad_function_call, so a command without
        // an action does nothing.
        if (_action)
            _action();
    }

private:
    std::function<void()> _action;
};

template <class T1> class Command<T1> : public ICommand
{
public:
    // Both parameters are taken by value and moved into the members, so a caller passing
    // temporaries pays for no extra copy.
    Command(std::function<void(T1)> action, T1 data) : _action(std::move(action)), _data(std::move(data)) {}
    void Execute() override
    {
        // The member is passed as an lvalue, so a value type T1 is copied on each run and must be
        // copyable.
        if (_action)
            _action(_data);
    }

private:
    std::function<void(T1)> _action;
    T1 _data;
};

template <class T1, class T2> class Command<T1, T2> : public ICommand
{
public:
    Command(std::function<void(T1, T2)> action, T1 data1, T2 data2)
        : _action(std::move(action)), _data1(std::move(data1)), _data2(std::move(data2))
    {
    }
    void Execute() override
    {
        // Arguments go in declaration order: a Command<int, int> built with 2 and 3 calls the
        // action with (2, 3).
        if (_action)
            _action(_data1, _data2);
    }

private:
    std::function<void(T1, T2)> _action;
    T1 _data1;
    T2 _data2;
};

template <class T1, class T2, class T3> class Command<T1, T2, T3> : public ICommand
{
public:
    Command(std::function<void(T1, T2, T3)> action, T1 data1, T2 data2, T3 data3)
        : _action(std::move(action)), _data1(std::move(data1)), _data2(std::move(data2)),
          _data3(std::move(data3))
    {
    }
    void Execute() override
    {
        if (_action)
            _action(_data1, _data2, _data3);
    }

private:
    std::function<void(T1, T2, T3)> _action;
    T1 _data1;
    T2 _data2;
    // Kept for the command's lifetime; if T3 is a pointer, the caller must keep its target alive
    // until the last Execute.
    T3 _data3;
};

template <class T1, class T2, class T3, class T4> class Command<T1, T2, T3, T4> : public ICommand
{
public:
    Command(std::function<void(T1, T2, T3, T4)> action, T1 data1, T2 data2, T3 data3, T4 data4)
        : _action(std::move(action)), _data1(std::move(data1)), _data2(std::move(data2)),
          _data3(std::move(data3)), _data4(std::move(data4))
    {
    }
    void Execute() override
    {
        if (_action)
            _action(_data1, _data2, _data3, _data4);
    }

private:
    std::function<void(T1, T2, T3, T4)> _action;
    T1 _data1;
    T2 _data2;
    T3 _data3;
    T4 _data4;
};

} // namespace Hollowpine::Core::Common
