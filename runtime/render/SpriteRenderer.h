#pragma once

#include "runtime/math/Color.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Sprite.h"

#include <memory>

namespace Runtime
{

// Draws a sprite as a quad: flat in the object's XY plane (seen from −Z, like a decal), or turned to
// face the camera when Billboard is set. Tinted by Color (vertex colour); its own material ("Sprite"
// unless another is set) samples the sprite's texture as _MainTex.
class SpriteRenderer final : public Renderer
{
public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite);

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    bool Billboard() const { return _billboard; }
    void SetBillboard(bool billboard) { _billboard = billboard; }

    Bounds WorldBounds() const override;
    void CollectDraws(detail::DrawCollector& collector, const Camera& camera) override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    bool _billboard = false;
    Mesh _mesh{"Sprite"};
};

} // namespace Runtime
