/*
 * Keeps a drawable's mesh, vertex colours and clip state up to date with as little work as
 * possible. Setters only raise dirty flags, and the next Rebuild compares them, the rectangle and
 * the inherited alpha with what was last applied. New geometry always forces new colours, while a
 * change of colour or alpha leaves the geometry alone. Clipping is separate: it goes to the
 * material and never touches the mesh.
 */
#include "runtime/ui/Graphic.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Material.h"
#include "runtime/render/ShaderProperty.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/UIMaterial.h"
#include "runtime/ui/detail/ComponentEpoch.h"

#include <algorithm>

namespace Runtime::UI
{

Graphic::Graphic() : _material(NewUIMaterial())
{
    ComponentEpoch::Bump();
}

Graphic::~Graphic()
{
    ComponentEpoch::Bump();
}

void Graphic::SetColor(Color color)
{
    if (color == _color)
        return;
    _color = color;
    _colorDirty = true;
}

void Graphic::SetTint(Color tint)
{
    if (tint == _tint)
        return;
    _tint = tint;
    _colorDirty = true;
}

RectTransform* Graphic::GetRectTransform() const
{
    // Looked up again as long as the reference is empty, so a RectTransform added later is still
    // found.
    if (!_rect)
        _rect = GetComponent<RectTransform>();
    return _rect.Get();
}

Rect Graphic::GetRect() const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect{-50.0f, -50.0f, 100.0f, 100.0f};
}

void Graphic::SetLayoutDirty()
{
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::SetClip(const Rect* clip, const Matrix4x4& localToCanvas)
{
    static const int clipRectId = ShaderProperty::ToID("_ClipRect");
    static const int clipXId = ShaderProperty::ToID("_ClipX");
    static const int clipYId = ShaderProperty::ToID("_ClipY");
    // Without a mask the clip rectangle is opened to bounds no real position reaches, and written
    // only on the change from clipped to unclipped.
    if (!clip)
    {
        _culled = false;
        if (!_clipped)
            return;
        _clipped = false;
        _material->SetVector(clipRectId, {-1.0e30f, -1.0e30f, 1.0e30f, 1.0e30f});
        return;
    }
    // The bounds of the four transformed corners are used, so a rotated graphic is judged by its
    // enclosing box and may be kept although no part of it shows.
    const Rect r = GetRect();
    float minX = 1.0e30f, minY = 1.0e30f, maxX = -1.0e30f, maxY = -1.0e30f;
    const Vector3 corners[4] = {
        {r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
    for (const Vector3& c : corners)
    {
        const Vector3 p = localToCanvas.MultiplyPoint3x4(c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Merely touching counts as outside: with a clip from x = 0 to 100, a graphic starting at 100
    // is culled. This comes before the unchanged check below because the graphic's own rectangle
    // can change while clip and matrix stay the same.
    _culled = maxX <= clip->x || minX >= clip->XMax() || maxY <= clip->y || minY >= clip->YMax();
    const Vector4 rows[2] = {localToCanvas.GetRow(0), localToCanvas.GetRow(1)};
    if (_clipped && *clip == _clipRect && rows[0] == _clipRows[0] && rows[1] == _clipRows[1])
        return;
    _clipped = true;
    _clipRect = *clip;
    _clipRows[0] = rows[0];
    _clipRows[1] = rows[1];
    _material->SetVector(clipRectId, {clip->x, clip->y, clip->XMax(), clip->YMax()});
    _material->SetVector(clipXId, rows[0]);
    _material->SetVector(clipYId, rows[1]);
}

Color Graphic::VertexColor(size_t) const
{
    return _color;
}

void Graphic::Rebuild()
{
    Rebuild(CanvasGroup::InheritedAlpha(GetTransform()));
}

void Graphic::Rebuild(float alpha)
{
    const Rect rect = GetRect();
    // Resizing has no notification here; it is noticed by comparing with the rectangle last built.
    if (rect.x != _builtRect.x || rect.y != _builtRect.y || rect.width != _builtRect.width ||
        rect.height != _builtRect.height)
        _verticesDirty = true;
    if (_verticesDirty)
    {
        // Cleared before the mesh is filled, so a request made during OnPopulateMesh survives
        // until the next Rebuild.
        _verticesDirty = false;
        _builtRect = rect;
        OnPopulateMesh(_mesh, rect);
        _mesh.RecalculateBounds();
        // The new mesh may have another vertex count, so the old colours no longer fit it.
        _colorDirty = true;
    }
    if (_colorDirty || alpha != _appliedAlpha)
        Recolor(alpha);
}

void Graphic::Recolor(float alpha)
{
    _colorDirty = false;
    _appliedAlpha = alpha;
    auto& colors = _mesh.EditColors();
    colors.resize(_mesh.Vertices().size());
    for (size_t i = 0; i < colors.size(); ++i)
    {
        Color c = VertexColor(i);
        c.r *= _tint.r;
        c.g *= _tint.g;
        c.b *= _tint.b;
        // Alphas multiply: a colour at 0.8, a tint at 0.5 and an inherited 0.5 give 0.2. The
        // inherited alpha leaves red, green and blue alone.
        c.a *= _tint.a * alpha;
        colors[i] = Color32(c);
    }
}

} // namespace Runtime::UI
