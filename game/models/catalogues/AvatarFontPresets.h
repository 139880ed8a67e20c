#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Montaro::Models::Catalogues
{

// Font presets of the avatar number, by preset ID (AvatarFont.AssetID).
class AvatarFontPresets
{
public:
    struct Preset
    {
        int _id = 0;
        std::string _font;       // the font asset (file under the content folder)
        float _fontSize = 0.75f; // 0.1 ... 1.5 of the badge height
        float _spacing = 0;
    };

    void SetPresets(std::vector<Preset> presets)
    {
        _presets = std::move(presets);
        _indexed.clear();
        _isIndexed = false;
    }

    // Indexes the presets, as when the asset is loaded while the game runs.
    void Index()
    {
        _indexed.clear();
        for (const auto& p : _presets)
            _indexed.emplace(p._id, p);
        _isIndexed = true;
    }

    // Indexed: an unknown ID is a caller error (throws). Before: the first preset with that ID, or none.
    const Preset* operator[](int id) const
    {
        if (_isIndexed)
            return &_indexed.at(id);
        for (const auto& p : _presets)
            if (p._id == id)
                return &p;
        return nullptr;
    }

    const std::vector<Preset>& Presets() const { return _presets; }

private:
    std::vector<Preset> _presets;
    std::map<int, Preset> _indexed;
    bool _isIndexed = false;
};

} // namespace Montaro::Models::Catalogues
