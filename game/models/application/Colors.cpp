/*
 * Keeps one palette per type: adding a type again replaces its palette, and looking up an absent
 * type gives null.
 */
#include "game/models/application/Colors.h"

namespace Montaro::Models::Application
{

const ColorsPalette* Colors::GetPalette(PaletteType paletteType) const
{
    auto it = _colorsPalettes.find(paletteType);
    return it == _colorsPalettes.end() ? nullptr : &it->second;
}

void Colors::AddPalette(PaletteType paletteType, ColorsPalette palette)
{
    _colorsPalettes.insert_or_assign(paletteType, std::move(palette));
}

} // namespace Montaro::Models::Application
