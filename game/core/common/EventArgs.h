/*
 * Groups one to four values so that an event can pass them as one argument. Other counts do not
 * compile, since the primary template has no definition.
 */
#pragma once

namespace Hollowpine::Core::Common
{

// Event-argument records filled by their construction.
template <class... T> struct EventArgs;

template <class T1> struct EventArgs<T1>
{
    T1 Content;
    // Explicit, so a bare value does not silently turn into an event record.
    explicit EventArgs(T1 content) : Content(content) {}
};

template <class T1, class T2> struct EventArgs<T1, T2>
{
    T1 First;
    T2 Second;
    // Value members are copied from the parameters, so move-only types do not fit.
    EventArgs(T1 first, T2 second) : First(first), Second(second) {}
};

template <class T1, class T2, class T3> struct EventArgs<T1, T2, T3>
{
    T1 First;
    T2 Second;
    T3 Third;
    EventArgs(T1 first, T2 second, T3 third) : First(first), Second(second), Third(third) {}
};

template <class T1, class T2, class T3, class T4> struct EventArgs<T1, T2, T3, T4>
{
    T1 First;
    T2 Second;
    T3 Third;
    T4 Fourth;
    EventArgs(T1 first, T2 second, T3 third, T4 fourth)
        : First(first), Second(second), Third(third), Fourth(fourth)
    {
    }
};

} // namespace Hollowpine::Core::Common
