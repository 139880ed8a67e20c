#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/math/Vector4.h"
#include "runtime/render/Texture.h"

#include <memory>

namespace Runtime
{

// Pixel rectangle of a texture (x, y from the bottom left).
struct SpriteRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A picture cut from a texture, with its pivot (0..1 of the rect, (0.5, 0.5) = centre) and how many
// texture pixels make one world unit.
struct Sprite
{
    std::shared_ptr<Texture> texture;
    SpriteRect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Pixels kept unstretched at each edge when drawn 9-sliced: left, bottom, right, top.
    Vector4 border{0.0f, 0.0f, 0.0f, 0.0f};

    // The whole texture when `rect` has no size.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteRect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // World size of the sprite at scale 1.
    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

} // namespace Runtime
