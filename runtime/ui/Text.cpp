#include "runtime/ui/Text.h"

#include "runtime/render/Material.h"
#include "runtime/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace Runtime::UI
{

void Text::SetText(std::string_view text)
{
    if (text == _text)
        return;
    _text.assign(text);
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font)
{
    if (font == _font)
        return;
    _font = std::move(font);
    SetVerticesDirty();
}

void Text::SetFontSize(float size)
{
    if (size == _settings.fontSize)
        return;
    _settings.fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment)
{
    if (alignment == _settings.alignment)
        return;
    _settings.alignment = alignment;
    SetVerticesDirty();
}

void Text::SetCharacterSpacing(float spacing)
{
    if (spacing == _settings.characterSpacing)
        return;
    _settings.characterSpacing = spacing;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing)
{
    if (spacing == _settings.lineSpacing)
        return;
    _settings.lineSpacing = spacing;
    SetVerticesDirty();
}

void Text::SetBestFit(bool enabled, float minSize)
{
    _bestFit = enabled;
    _bestFitMinSize = minSize;
    SetVerticesDirty();
}

void Text::SetOutline(bool enabled, Color color, Vector2 distance)
{
    _outline = enabled;
    _outlineColor = color;
    _outlineDistance = distance;
    SetVerticesDirty();
}

Color Text::VertexColor(size_t vertex) const
{
    if (vertex < _outlineVertices)
        return {_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * GetColor().a};
    return GetColor();
}

void Text::OnPopulateMesh(Mesh& mesh, const Rect& rect)
{
    auto& vertices = mesh.EditVertices();
    auto& uvs = mesh.EditUVs();
    auto& indices = mesh.EditIndices();
    vertices.clear();
    uvs.clear();
    indices.clear();
    _quads.clear();
    _laidOutSize = {};
    _outlineVertices = 0;
    const FontAtlas* atlas = _font && _settings.fontSize > 0.0f
                                 ? _font->GetAtlas(static_cast<int>(std::ceil(_settings.fontSize)))
                                 : nullptr;
    if (atlas)
    {
        GetMaterial().SetMainTexture(atlas->GetTexture());
        _laidOutSize = LayoutText(*atlas, _text, _settings, rect, _quads);
        // Too wide: the same atlas, scaled down to fit (never below the smallest size allowed).
        if (_bestFit && _laidOutSize.x > rect.width && rect.width > 0.0f)
        {
            TextSettings fitted = _settings;
            fitted.fontSize = std::max(_bestFitMinSize, _settings.fontSize * rect.width / _laidOutSize.x);
            _laidOutSize = LayoutText(*atlas, _text, fitted, rect, _quads);
        }
    }

    const Vector2 d = _outlineDistance;
    const Vector2 outlineOffsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    const auto emit = [&](Vector2 offset)
    {
        for (const GlyphQuad& q : _quads)
        {
            const auto first = static_cast<uint32_t>(vertices.size());
            vertices.push_back({q.left + offset.x, q.bottom + offset.y, 0.0f});
            vertices.push_back({q.left + offset.x, q.top + offset.y, 0.0f});
            vertices.push_back({q.right + offset.x, q.top + offset.y, 0.0f});
            vertices.push_back({q.right + offset.x, q.bottom + offset.y, 0.0f});
            uvs.push_back({q.u0, q.v0});
            uvs.push_back({q.u0, q.v1});
            uvs.push_back({q.u1, q.v1});
            uvs.push_back({q.u1, q.v0});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(first + i);
        }
    };
    if (_outline)
    {
        for (Vector2 offset : outlineOffsets)
            emit(offset);
        _outlineVertices = vertices.size();
    }
    emit({0.0f, 0.0f});
    mesh.SetSingleSubMesh();
}

} // namespace Runtime::UI
