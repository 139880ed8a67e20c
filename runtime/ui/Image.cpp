/*
 * Builds the mesh that shows a sprite in a rect. OnPopulateMesh empties the mesh and hands it to
 * one of three builders, chosen by type, which append positions, texture coordinates and indices.
 * All three start from OuterUV, the sprite's part of its texture, and cut or divide that range in
 * step with the rect. Changing a property marks the vertices dirty; changing the sprite also marks
 * the layout, because the preferred size comes from it.
 */
#include "runtime/ui/Image.h"

#include "runtime/math/Mathf.h"
#include "runtime/render/Material.h"
#include "runtime/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Runtime::UI
{

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    // A plain white texture stands in when there is no sprite or texture, which leaves just the
    // colour visible.
    GetMaterial().SetMainTexture(_sprite && _sprite->texture ? _sprite->texture : Texture2D::White());
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount)
{
    Set(_fillAmount, Mathf::Clamp01(amount));
}

void Image::SetPixelsPerUnitMultiplier(float multiplier)
{
    // PopulateSliced divides the border by this value, so it is kept above zero.
    Set(_pixelsPerUnitMultiplier, std::max(0.01f, multiplier));
}

float Image::PreferredWidth() const
{
    // Without a sprite the answer is 0, not a negative "no opinion", so lower-priority elements
    // are not asked.
    return _sprite ? _sprite->rect.width : 0.0f;
}

float Image::PreferredHeight() const
{
    return _sprite ? _sprite->rect.height : 0.0f;
}

// Divides the sprite's pixel rect by the texture size: x 64 and width 32 in a texture 256 wide
// give u from 0.25 to 0.375. With no usable texture it returns the full 0..1 range.
Vector4 Image::OuterUV() const
{
    if (_sprite && _sprite->texture && _sprite->texture->Width() > 0 && _sprite->texture->Height() > 0)
    {
        const float tw = static_cast<float>(_sprite->texture->Width());
        const float th = static_cast<float>(_sprite->texture->Height());
        return {_sprite->rect.x / tw, _sprite->rect.y / th, (_sprite->rect.x + _sprite->rect.width) / tw,
                (_sprite->rect.y + _sprite->rect.height) / th};
    }
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

void Image::OnPopulateMesh(Mesh& mesh, const Rect& rect)
{
    // The builders only append, and the sliced and radial ones number their vertices from 0, so
    // old data must go first.
    mesh.EditVertices().clear();
    mesh.EditUVs().clear();
    mesh.EditIndices().clear();
    // A sliced image without a sprite or border is drawn as a simple one. PopulateSliced
    // dereferences the sprite unchecked and depends on this test.
    const bool sliced =
        _type == Type::Sliced && _sprite &&
        (_sprite->border.x > 0 || _sprite->border.y > 0 || _sprite->border.z > 0 || _sprite->border.w > 0);
    if (sliced)
        PopulateSliced(mesh, rect);
    else if (_type == Type::Filled)
        PopulateFilled(mesh, rect);
    else
        PopulateSimple(mesh, rect);
    mesh.SetSingleSubMesh();
}

namespace
{
// Shrinks the side that is too long for the sprite's ratio and splits the freed space by the
// pivot. A square sprite in a 200 by 100 rect becomes 100 wide, and pivot 0.5 moves it 50 to the
// right. Empty sizes return the rect unchanged, which avoids dividing by zero.
Rect FitAspect(Rect rect, const Sprite* sprite, Vector2 pivot)
{
    if (!sprite || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f || rect.width <= 0.0f ||
        rect.height <= 0.0f)
        return rect;
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const float rectRatio = rect.width / rect.height;
    if (rectRatio > spriteRatio)
    {
        const float old = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (old - rect.width) * pivot.x;
    }
    else
    {
        const float old = rect.height;
        rect.height = rect.width / spriteRatio;
        rect.y += (old - rect.height) * pivot.y;
    }
    return rect;
}

void AddQuad(Mesh& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax)
{
    auto& v = mesh.EditVertices();
    auto& uv = mesh.EditUVs();
    auto& idx = mesh.EditIndices();
    // Indices are relative to the vertices already present, so quads can be appended one after
    // another.
    const auto base = static_cast<uint32_t>(v.size());
    v.push_back({min.x, min.y, 0.0f});
    v.push_back({min.x, max.y, 0.0f});
    v.push_back({max.x, max.y, 0.0f});
    v.push_back({max.x, min.y, 0.0f});
    uv.push_back({uvMin.x, uvMin.y});
    uv.push_back({uvMin.x, uvMax.y});
    uv.push_back({uvMax.x, uvMax.y});
    uv.push_back({uvMax.x, uvMin.y});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        idx.push_back(base + i);
}

// The point where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vector2 SquareEdge(float degrees)
{
    const float a = degrees * Mathf::Deg2Rad;
    const float x = std::cos(a), y = std::sin(a);
    // Scales the direction until its larger component is 1: 45° gives (1, 1), 0° gives (1, 0).
    // Sine and cosine are never both zero, so the divisor isn't either.
    const float t = 1.0f / std::max(std::abs(x), std::abs(y));
    return {x * t, y * t};
}
} // namespace

void Image::PopulateSimple(Mesh& mesh, Rect rect) const
{
    // The pivot is recovered from the rect, whose origin is the pivot point: x of -50 with width
    // 200 means 0.25. The lower bound on the size prevents division by zero.
    if (_preserveAspect)
        rect = FitAspect(rect, _sprite.get(),
                         {-rect.x / std::max(rect.width, 1e-6f), -rect.y / std::max(rect.height, 1e-6f)});
    const Vector4 uv = OuterUV();
    AddQuad(mesh, rect.Min(), rect.Max(), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::PopulateSliced(Mesh& mesh, const Rect& rect) const
{
    const Vector4 uv = OuterUV();
    const Sprite& sprite = *_sprite;
    // Border in UI units, shrunk together when the rect cannot hold both sides.
    Vector4 b = sprite.border;
    b = {b.x / _pixelsPerUnitMultiplier, b.y / _pixelsPerUnitMultiplier, b.z / _pixelsPerUnitMultiplier,
         b.w / _pixelsPerUnitMultiplier};
    // Borders of 30 and 30 in a rect 40 wide scale to 20 each, so the middle column shrinks to
    // nothing instead of the sides crossing.
    if (b.x + b.z > rect.width && b.x + b.z > 0.0f)
    {
        const float k = rect.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > rect.height && b.y + b.w > 0.0f)
    {
        const float k = rect.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const float xs[4] = {rect.x, rect.x + b.x, rect.XMax() - b.z, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + b.y, rect.YMax() - b.w, rect.YMax()};
    float us[4] = {uv.x, uv.x, uv.z, uv.z};
    float vs[4] = {uv.y, uv.y, uv.w, uv.w};
    if (sprite.texture && sprite.texture->Width() > 0 && sprite.texture->Height() > 0)
    {
        const float tw = static_cast<float>(sprite.texture->Width());
        const float th = static_cast<float>(sprite.texture->Height());
        // Uses the sprite's original border, not the scaled one, so a shrunk border still shows
        // its whole strip of texture.
        us[1] = uv.x + sprite.border.x / tw;
        us[2] = uv.z - sprite.border.z / tw;
        vs[1] = uv.y + sprite.border.y / th;
        vs[2] = uv.w - sprite.border.w / th;
    }
    auto& v = mesh.EditVertices();
    auto& uvs = mesh.EditUVs();
    auto& idx = mesh.EditIndices();
    // Row by row from the bottom, so the vertex at column x and row y has index y * 4 + x, which
    // the index loop below relies on.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            v.push_back({xs[x], ys[y], 0.0f});
            uvs.push_back({us[x], vs[y]});
        }
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 3; ++x)
        {
            if (x == 1 && y == 1 && !_fillCenter)
                continue;
            const uint32_t i = y * 4 + x;
            for (uint32_t k : {i, i + 4, i + 5, i, i + 5, i + 1})
                idx.push_back(k);
        }
}

void Image::PopulateFilled(Mesh& mesh, Rect rect) const
{
    // The mesh was just cleared, so returning here draws nothing.
    if (_fillAmount <= 0.0f)
        return;
    if (_preserveAspect)
        rect = FitAspect(rect, _sprite.get(),
                         {-rect.x / std::max(rect.width, 1e-6f), -rect.y / std::max(rect.height, 1e-6f)});
    const Vector4 uv = OuterUV();
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical)
    {
        Vector2 min = rect.Min(), max = rect.Max();
        Vector2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
        const bool horizontal = _fillMethod == FillMethod::Horizontal;
        // These references alias the chosen axis of the corners and coordinates, so one cut serves
        // both directions.
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        float& uLo = horizontal ? uvMin.x : uvMin.y;
        float& uHi = horizontal ? uvMax.x : uvMax.y;
        if (_fillOrigin == 1) // from the right or the top
        {
            // Position and texture are cut by the same share, so the image is uncovered rather
            // than squeezed. A fill of 0.25 from the right of 0..200 keeps 150..200.
            lo = hi - (hi - lo) * _fillAmount;
            uLo = uHi - (uHi - uLo) * _fillAmount;
        }
        else
        {
            hi = lo + (hi - lo) * _fillAmount;
            uHi = uLo + (uHi - uLo) * _fillAmount;
        }
        AddQuad(mesh, min, max, uvMin, uvMax);
        return;
    }
    // Radial: a fan around the centre through the square's corners it passes, worked out in the
    // unit square so a quarter is a quadrant whatever the rect's aspect.
    static constexpr float originAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // SetFillOrigin stores any integer, so the index is clamped to the table.
    const float start = originAngles[std::clamp(_fillOrigin, 0, 3)];
    // Angles grow counterclockwise, so clockwise is negative: a quarter from the bottom runs from
    // -90° to -180°, the left side.
    const float sweep = 360.0f * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
    auto& v = mesh.EditVertices();
    auto& uvs = mesh.EditUVs();
    auto& idx = mesh.EditIndices();
    auto add = [&](Vector2 unit)
    {
        const float fx = (unit.x + 1.0f) * 0.5f, fy = (unit.y + 1.0f) * 0.5f;
        v.push_back({rect.x + rect.width * fx, rect.y + rect.height * fy, 0.0f});
        uvs.push_back({uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy});
    };
    // The centre must be vertex 0, since every triangle of the fan starts there.
    add({0.0f, 0.0f});
    add(SquareEdge(start));
    // Corners sit at 45° + k·90°; visit those strictly inside the sweep, in its direction.
    const float dir = sweep < 0.0f ? -1.0f : 1.0f;
    const float span = std::abs(sweep);
    // Finds the nearest corner below the start, then steps up one for a counterclockwise sweep. A
    // start of -90° gives -135°, or -45° after the step.
    float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
    if (dir > 0.0f)
        corner += 90.0f;
    if (dir > 0.0f ? corner <= start : corner >= start)
        corner += 90.0f * dir;
    // From an origin the corners lie 45°, 135°, 225° and 315° away, so a half fill passes two and
    // a full one all four.
    for (int k = 0; k < 4 && std::abs(corner - start) < span; ++k, corner += 90.0f * dir)
        add(SquareEdge(corner));
    add(SquareEdge(start + sweep));
    // Each triangle joins the centre to two neighbouring edge points; a quarter fill has four
    // vertices and so two triangles.
    for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(v.size()); ++i)
        for (uint32_t k : {0u, i, i + 1})
            idx.push_back(k);
}

} // namespace Runtime::UI
