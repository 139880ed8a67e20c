#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace Hollowpine::Core::Common
{

// A set that keeps insertion order: each item is its own key, duplicates are refused. Small sets are
// searched in order; a hash index is built once the set holds more than IndexThreshold items.
template <class T, class Hash = std::hash<T>> class OrderedHashSet
{
public:
    static constexpr size_t IndexThreshold = 100;

    // A duplicate throws std::invalid_argument.
    void Add(const T& item)
    {
        if (Contains(item))
            throw std::invalid_argument("An item with the same key has already been added.");
        _items.push_back(item);
        if (_indexed)
            _index.insert(item);
        else if (_items.size() > IndexThreshold)
        {
            _index.insert(_items.begin(), _items.end());
            _indexed = true;
        }
    }

    bool Contains(const T& item) const
    {
        if (_indexed)
            return _index.count(item) != 0;
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    bool Remove(const T& item)
    {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end())
            return false;
        _items.erase(it);
        if (_indexed)
            _index.erase(item);
        return true;
    }

    void Clear()
    {
        _items.clear();
        _index.clear();
        _indexed = false;
    }

    size_t Count() const { return _items.size(); }
    const T& operator[](size_t index) const { return _items.at(index); }
    std::vector<T> ToList() const { return _items; }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T> _items;
    std::unordered_set<T, Hash> _index;
    bool _indexed = false;
};

} // namespace Hollowpine::Core::Common
