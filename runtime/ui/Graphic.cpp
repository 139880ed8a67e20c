#include "runtime/ui/Graphic.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Material.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/UIMaterial.h"

namespace Runtime::UI
{

Graphic::Graphic() : _material(NewUIMaterial()) {}

void Graphic::SetColor(Color color)
{
    if (color == _color)
        return;
    _color = color;
    _colorDirty = true;
}

RectTransform* Graphic::GetRectTransform() const
{
    if (!_rect)
        _rect = GetComponent<RectTransform>();
    return _rect.Get();
}

Rect Graphic::GetRect() const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect{-50.0f, -50.0f, 100.0f, 100.0f};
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
    if (rect.x != _builtRect.x || rect.y != _builtRect.y || rect.width != _builtRect.width ||
        rect.height != _builtRect.height)
        _verticesDirty = true;
    if (_verticesDirty)
    {
        _verticesDirty = false;
        _builtRect = rect;
        OnPopulateMesh(_mesh, rect);
        _mesh.RecalculateBounds();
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
        c.a *= alpha;
        colors[i] = Color32(c);
    }
}

} // namespace Runtime::UI
