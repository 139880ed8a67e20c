/*
 * Keeps editable parallel lists of keys and assets and answers lookups from a map built out of
 * them. Add and RemoveAt change only the lists and clear _initialized; the next Get, GetItems or
 * GetRandom then rebuilds the map. An ID missing from the map yields the fallback object.
 */
#pragma once

#include "runtime/math/Random.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Montaro::Models::Catalogues
{

template <class T> struct IndexedAsset
{
    int ID = 0;
    T Asset{};
};

// Assets by small integer ID, with a fallback for unknown IDs. The four lists are parallel and
// kept sorted by key; content fills them, the game only reads. TThumbnail is the preview type.
template <class T, class TThumbnail = T> class BaseAssetCatalogue
{
public:
    BaseAssetCatalogue() = default;
    explicit BaseAssetCatalogue(T missingObject) : _missingObject(std::move(missingObject)) {}

    // Builds the ID map; a repeated key is a content error (throws).
    void Initialize()
    {
        // Built in a local map first, so a repeated key throws before _items is touched.
        std::map<int, T> items;
        // A key without an asset gets the fallback: with keys 1, 2, 3 and two assets, 3 maps to
        // _missingObject.
        for (size_t i = 0; i < _keys.size(); ++i)
            if (!items.emplace(_keys[i], i < _assets.size() ? _assets[i] : _missingObject).second)
                throw std::invalid_argument("asset catalogue: key " + std::to_string(_keys[i]) + " repeated");
        _items = std::move(items);
        _initialized = true;
    }

    // Not const because it may build the map. The reference points into the catalogue, so copy the
    // asset if it must outlive a later rebuild.
    const T& Get(int id)
    {
        EnsureInitialized();
        auto it = _items.find(id);
        return it == _items.end() ? _missingObject : it->second;
    }

    std::vector<IndexedAsset<T>> GetItems()
    {
        EnsureInitialized();
        std::vector<IndexedAsset<T>> items;
        items.reserve(_items.size());
        for (const auto& [id, asset] : _items)
            items.push_back({id, asset});
        return items;
    }

    // None (a default T) for an empty catalogue.
    T GetRandom()
    {
        EnsureInitialized();
        // Picks from the asset list, not the map, so keys that have no asset are never drawn.
        if (_assets.empty())
            return T{};
        return _assets[static_cast<size_t>(
            Runtime::Random::Global().Range(0, static_cast<int>(_assets.size())))];
    }

    // Inserts after every key not greater than id, keeping the lists sorted and aligned.
    void Add(int id, T asset)
    {
        // For keys 1, 3, 7 and id 5 this gives 2, and the keys become 1, 3, 5, 7. An id already
        // present is inserted again, and the next Initialize throws.
        size_t at = static_cast<size_t>(std::upper_bound(_keys.begin(), _keys.end(), id) - _keys.begin());
        _keys.insert(_keys.begin() + at, id);
        // The clamp keeps the insert position within a list that is shorter than the keys.
        _thumbnails.insert(_thumbnails.begin() + std::min(at, _thumbnails.size()), TThumbnail{});
        _tags.insert(_tags.begin() + std::min(at, _tags.size()), 0);
        _assets.insert(_assets.begin() + std::min(at, _assets.size()), std::move(asset));
        _initialized = false;
    }

    void Remove(int id)
    {
        // Removes the first match only; an unknown id changes nothing.
        auto it = std::find(_keys.begin(), _keys.end(), id);
        if (it != _keys.end())
            RemoveAt(static_cast<int>(it - _keys.begin()));
    }

    void RemoveAt(int index)
    {
        if (index < 0 || index >= static_cast<int>(_keys.size()))
            return;
        auto erase = [index](auto& list)
        {
            // Lists may be shorter than the keys, so each is checked before erasing.
            if (index < static_cast<int>(list.size()))
                list.erase(list.begin() + index);
        };
        erase(_keys);
        erase(_thumbnails);
        erase(_tags);
        erase(_assets);
        _initialized = false;
    }

    const T& MissingObject() const { return _missingObject; }
    // Unknown IDs get the new fallback at once, without a rebuild.
    void SetMissingObject(T missing) { _missingObject = std::move(missing); }
    const std::vector<std::string>& TagsDefinition() const { return _tagsDefinition; }
    const std::vector<int>& Keys() const { return _keys; }
    const std::vector<TThumbnail>& Thumbnails() const { return _thumbnails; }
    const std::vector<int>& Tags() const { return _tags; }
    const std::vector<T>& Assets() const { return _assets; }

protected:
    void EnsureInitialized()
    {
        if (!_initialized)
            Initialize();
    }

    T _missingObject{};
    std::vector<std::string> _tagsDefinition;
    std::vector<int> _keys;
    std::vector<TThumbnail> _thumbnails;
    std::vector<int> _tags;
    std::vector<T> _assets;
    std::map<int, T> _items;
    bool _initialized = false;
};

} // namespace Montaro::Models::Catalogues
