/*
 * Writes the values of a race card into its widgets. SetWidgets supplies them, and each setter
 * checks its own widget before use, so a card can leave some out.
 */
#include "game/menus/RaceDataView.h"

#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

void RaceDataView::SetWidgets(Runtime::UI::Text* name, Runtime::UI::Text* length, Runtime::UI::Text* material,
                              Runtime::UI::Image* thumbnail, Runtime::UI::Image* minimap)
{
    _name_Text = name;
    _length_Text = length;
    _material_Text = material;
    _thumbnail_Image = thumbnail;
    _minimap_Image = minimap;
}

void RaceDataView::SetRaceName(const std::string& name)
{
    if (Runtime::UI::Text* text = _name_Text.Get())
        text->SetText(name);
}

void RaceDataView::SetLength(const std::string& length)
{
    if (Runtime::UI::Text* text = _length_Text.Get())
        text->SetText(length);
}

void RaceDataView::SetMaterial(const std::string& material)
{
    if (Runtime::UI::Text* text = _material_Text.Get())
        text->SetText(material);
}

void RaceDataView::SetThumbnail(std::shared_ptr<Runtime::Sprite> sprite)
{
    // A null sprite is passed on too, which replaces the picture of the race shown before. The
    // colour stays as it is, unlike in SetMinimap.
    if (Runtime::UI::Image* image = _thumbnail_Image.Get())
        image->SetSprite(std::move(sprite));
}

void RaceDataView::SetMinimap(std::shared_ptr<Runtime::Sprite> sprite)
{
    if (Runtime::UI::Image* image = _minimap_Image.Get())
    {
        // A picture shows as drawn; without one the frame is a faint fill.
        image->SetColor(sprite ? Runtime::Color::White() : Runtime::Color(1.0f, 1.0f, 1.0f, 0.04f));
        // Moved only after the colour is chosen: a moved-from shared_ptr is null, so the other
        // order would give every minimap the faint fill.
        image->SetSprite(std::move(sprite));
    }
}
