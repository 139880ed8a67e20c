/*
 * Provides one specialisation for each supported item count. The primary template is declared but
 * not defined, so creating a record of no items or of five fails to compile.
 */
#pragma once

namespace Hollowpine::Core::Architecture
{

// Mutable records of one to four items, filled by their construction.
template <class... T> struct Tuple;

template <class T1> struct Tuple<T1>
{
    // The braces value-initialise the item, so a default-constructed record of int holds 0 rather
    // than an indeterminate value.
    T1 Item1{};
    Tuple() = default;
    // Explicit, so a bare item does not convert to a record unasked.
    explicit Tuple(T1 item1) : Item1(item1) {}
};

template <class T1, class T2> struct Tuple<T1, T2>
{
    T1 Item1{};
    T2 Item2{};
    Tuple() = default;
    Tuple(T1 item1, T2 item2) : Item1(item1), Item2(item2) {}
};

template <class T1, class T2, class T3> struct Tuple<T1, T2, T3>
{
    T1 Item1{};
    T2 Item2{};
    T3 Item3{};
    Tuple() = default;
    Tuple(T1 item1, T2 item2, T3 item3) : Item1(item1), Item2(item2), Item3(item3) {}
};

template <class T1, class T2, class T3, class T4> struct Tuple<T1, T2, T3, T4>
{
    T1 Item1{};
    T2 Item2{};
    T3 Item3{};
    T4 Item4{};
    Tuple() = default;
    Tuple(T1 item1, T2 item2, T3 item3, T4 item4) : Item1(item1), Item2(item2), Item3(item3), Item4(item4) {}
};

} // namespace Hollowpine::Core::Architecture
