#pragma once

#include "game/models/application/GameDesignDatabase.h"

#include <memory>

// Design data for badges: fonts 0…4 use presets 4…0 (so a mix-up of ID and asset shows), and
// backgrounds 0…9 use pictures 9…0; font colours 0 white, 1 yellow, 2 red.
inline std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> AvatarTestDatabase()
{
    using namespace Montaro::Models::Application;
    auto db = std::make_shared<GameDesignDatabase>();
    for (int i = 0; i < 5; ++i)
    {
        AvatarFont font;
        font.ID = i;
        font.AssetID = 4 - i;
        db->AvatarFonts.Add(i, font);
    }
    for (int i = 0; i < 10; ++i)
    {
        AvatarBackground background;
        background.ID = i;
        background.AssetID = 9 - i;
        db->AvatarBackgrounds.Add(i, background);
    }
    ColorsPalette palette;
    palette.AddColor({0, 500, Runtime::Color::White()});
    palette.AddColor({1, 501, Runtime::Color(1.0f, 0.85f, 0.0f, 1.0f)});
    palette.AddColor({2, 502, Runtime::Color(0.9f, 0.1f, 0.1f, 1.0f)});
    db->Colors.emplace(palette);
    db->Colors->AddPalette(Colors::PaletteType::Font, palette);
    return db;
}
