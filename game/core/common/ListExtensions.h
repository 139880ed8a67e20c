#pragma once

#include <vector>

namespace Hollowpine::Core::Common
{

struct ListExtensions
{
    // True when the list exists and 0 <= index < its count.
    template <class T> static bool IsInRange(const std::vector<T>* list, long long index)
    {
        return list && index >= 0 && static_cast<unsigned long long>(index) < list->size();
    }
};

} // namespace Hollowpine::Core::Common
