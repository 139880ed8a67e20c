/*
 * Carries either a value or an error text out of a call that may fail. Callers build one with Ok
 * or Fail, test it, and then read Value or Error; the void form keeps a flag in place of the
 * value.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Runtime
{

// A value or the text saying why there is none. For expected failures (bad input, I/O), not bugs.
template <class T> class Result
{
public:
    // The alternative is chosen by index, as Result<std::string> holds two alternatives of the
    // same type.
    static Result Ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result Fail(std::string error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool IsOk() const { return _data.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    // Requires a successful result: std::get throws std::bad_variant_access on a failed one.
    T& Value() & { return std::get<0>(_data); }
    const T& Value() const& { return std::get<0>(_data); }
    T&& Value() && { return std::get<0>(std::move(_data)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Empty when the result holds a value.
    const std::string& Error() const
    {
        // Gives the success case an object that outlives the call, since Error returns a
        // reference.
        static const std::string none;
        return IsOk() ? none : std::get<1>(_data);
    }

private:
    template <size_t I, class A> Result(std::in_place_index_t<I> i, A&& a) : _data(i, std::forward<A>(a)) {}
    std::variant<T, std::string> _data;
};

template <> class Result<void>
{
public:
    static Result Ok() { return Result(std::string(), true); }
    static Result Fail(std::string error) { return Result(std::move(error), false); }

    bool IsOk() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    Result(std::string error, bool ok) : _error(std::move(error)), _ok(ok) {}
    std::string _error;
    // Success is kept apart from the text, so Fail with an empty message still counts as failure.
    bool _ok;
};

} // namespace Runtime
