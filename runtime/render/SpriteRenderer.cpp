/*
 * Builds sprites and draws each one as a textured quad. The constructor allocates a four-vertex
 * mesh and a material of its own, SetSprite puts the sprite's texture in that material, and
 * CollectDraws rewrites the mesh from the sprite's current rect, pivot, flips and colour before
 * handing it to the collector. Edits to these values therefore show at the next collection,
 * whereas a new texture reaches the material only through SetSprite.
 */
#include "runtime/render/SpriteRenderer.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"
#include "runtime/render/detail/DrawCollector.h"

namespace Runtime
{

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteRect rect, Vector2 pivot,
                                       float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0.0f || rect.height <= 0.0f))
        rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Size divides by this, so zero and negative values fall back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

SpriteRenderer::SpriteRenderer()
{
    // Not shared between renderers, since SetSprite writes the texture into it.
    SetSharedMaterial(std::make_shared<Material>("Sprite"));
    _mesh.SetVertices(std::vector<Vector3>(4));
    _mesh.SetNormals(std::vector<Vector3>(4, Vector3::Back()));
    _mesh.SetUVs(std::vector<Vector2>(4));
    _mesh.SetColors(std::vector<Color32>(4));
    _mesh.SetTriangles({0, 1, 2, 0, 2, 3});
}

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite) : SpriteRenderer()
{
    SetSprite(std::move(sprite));
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite)
{
    _sprite = std::move(sprite);
    if (Material* material = GetMaterial())
        material->SetMainTexture(_sprite ? _sprite->texture : nullptr);
}

Bounds SpriteRenderer::WorldBounds() const
{
    const Transform& t = GetTransform();
    if (!_sprite)
        return {t.Position(), Vector3::Zero()};
    const Vector2 size = _sprite->Size();
    const Vector3 scale = t.LossyScale();
    const float radius = 0.5f * std::sqrt(size.x * size.x + size.y * size.y) *
                         std::max(std::abs(scale.x), std::max(std::abs(scale.y), std::abs(scale.z)));
    // Room for any pivot and any facing.
    return {t.Position(), Vector3::One() * (radius * 2.0f)};
}

void SpriteRenderer::CollectDraws(detail::DrawCollector& collector, const Camera& camera)
{
    Material* material = GetMaterial();
    if (!_sprite || !_sprite->texture || !material)
        return;
    const Sprite& s = *_sprite;
    const Vector2 size = s.Size();
    // Places the pivot at the object's origin: a 200 x 100 pixel rect at 100 pixels per unit is 2
    // x 1, and a centred pivot gives left -1 and bottom -0.5.
    const float left = -s.pivot.x * size.x;
    const float bottom = -s.pivot.y * size.y;
    const float tw = static_cast<float>(s.texture->Width());
    const float th = static_cast<float>(s.texture->Height());
    // Pixels to 0..1: x 64 and width 64 in a 256 pixel wide texture give u from 0.25 to 0.5.
    float u0 = s.rect.x / tw;
    float u1 = (s.rect.x + s.rect.width) / tw;
    float v0 = s.rect.y / th;
    float v1 = (s.rect.y + s.rect.height) / th;
    // Flipping swaps texture coordinates and leaves the corners alone, so the pivot and the
    // triangle winding do not change.
    if (_flipX)
        std::swap(u0, u1);
    if (_flipY)
        std::swap(v0, v1);

    const Transform& t = GetTransform();
    // Bottom left, top left, top right, bottom right; the uvs below and the triangle indices rely
    // on this order.
    Vector3 corners[4] = {{left, bottom, 0},
                          {left, bottom + size.y, 0},
                          {left + size.x, bottom + size.y, 0},
                          {left + size.x, bottom, 0}};
    Matrix4x4 model = t.LocalToWorldMatrix();
    if (_billboard)
    {
        // Same scale and position, turned to look where the camera looks.
        const Quaternion facing = camera.GetTransform().Rotation();
        // Facing goes into the matrix only, so the vertices are the same for whichever camera is
        // collecting.
        model = Matrix4x4::TRS(t.Position(), facing, t.LossyScale());
    }
    auto& vertices = _mesh.EditVertices();
    auto& uvs = _mesh.EditUVs();
    auto& colors = _mesh.EditColors();
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<size_t>(i)] = corners[i];
    uvs[0] = {u0, v0};
    uvs[1] = {u0, v1};
    uvs[2] = {u1, v1};
    uvs[3] = {u1, v0};
    const Color32 c(_color);
    for (auto& color : colors)
        color = c;
    _mesh.RecalculateBounds();
    collector.Add(_mesh, 0, *material, model, SortingOrder());
}

} // namespace Runtime
