/*
 * Entries live in a vector in insertion order, while a hash index maps each key to its position
 * there. Lookups go through the index into the vector; iteration reads the vector alone. The two
 * grow together in TryAdd, and no method erases or reorders entries, so stored positions stay
 * right.
 */
#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Hollowpine::Core::Data
{

// A map that keeps insertion order (the order of the sheet's lines), with hashed lookup.
template <class K, class V> class OrderedMap
{
public:
    using Entry = std::pair<K, V>;

    // False when the key is already present (the map is left unchanged).
    bool TryAdd(const K& key, V value)
    {
        if (_index.contains(key))
            return false;
        // The size before the append is the new entry's position: the third key added gets 2.
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return true;
    }

    void Add(const K& key, V value)
    {
        if (!TryAdd(key, std::move(value)))
            throw std::invalid_argument("an item with the same key has already been added");
    }

    bool Contains(const K& key) const { return _index.contains(key); }

    // Null when the key is absent. The pointer leads into the vector, so an add that makes it
    // reallocate leaves the pointer dangling.
    const V* Find(const K& key) const
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    V* Find(const K& key)
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    const V& At(const K& key) const
    {
        if (const V* v = Find(key))
            return *v;
        throw std::out_of_range("the given key was not present in the map");
    }
    // Reuses the const lookup; the cast only takes off the const that as_const put on.
    V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }

    std::vector<K> Keys() const
    {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& e : _entries)
            keys.push_back(e.first);
        return keys;
    }

    size_t Count() const { return _entries.size(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void reserve(size_t n)
    {
        _entries.reserve(n);
        _index.reserve(n);
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    // These iterators expose the key as writable. Change only the value, because the index would
    // still hold the old key.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    // Positions rather than pointers, so they survive reallocation and copying of the map.
    std::unordered_map<K, size_t> _index;
};

} // namespace Hollowpine::Core::Data
