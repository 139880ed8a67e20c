/*
 * Turns a string and its settings into a mesh of glyph quads, and measures the same text for
 * layout. Setters go through Changed, which marks both the mesh and the cached preferred size as
 * stale; the work is done later, in OnPopulateMesh or when a preferred size is asked for. Drawing
 * uses _layout and measuring uses _measure, so a size query does not disturb the quads being
 * shown. OnPopulateMesh also records how many leading vertices are outline, which VertexColor
 * relies on.
 */
#include "runtime/ui/Text.h"

#include "runtime/ui/UIMaterial.h"

#include "runtime/render/Material.h"
#include "runtime/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace Runtime::UI
{

Text::Text()
{
    GetMaterial().SetShader(TextShader());
}

void Text::Changed()
{
    SetVerticesDirty();
    _preferredDirty = true;
}

void Text::SetText(std::string_view text)
{
    if (text == _text)
        return;
    _text.assign(text);
    Changed();
}

// Compares the pointers, so setting the same font object again costs nothing.
void Text::SetFont(std::shared_ptr<Font> font)
{
    if (font == _font)
        return;
    _font = std::move(font);
    Changed();
}

void Text::SetFontSize(float size)
{
    if (size == _settings.fontSize)
        return;
    _settings.fontSize = size;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment)
{
    if (alignment == _settings.alignment)
        return;
    _settings.alignment = alignment;
    Changed();
}

void Text::SetCharacterSpacing(float spacing)
{
    if (spacing == _settings.characterSpacing)
        return;
    _settings.characterSpacing = spacing;
    Changed();
}

void Text::SetLineSpacing(float spacing)
{
    if (spacing == _settings.lineSpacing)
        return;
    _settings.lineSpacing = spacing;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    if (mode == _settings.horizontalOverflow)
        return;
    _settings.horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode)
{
    if (mode == _settings.verticalOverflow)
        return;
    _settings.verticalOverflow = mode;
    Changed();
}

void Text::SetBestFit(bool enabled, float minSize)
{
    _bestFit = enabled;
    _bestFitMinSize = minSize;
    Changed();
}

void Text::SetOutline(bool enabled, Color color, Vector2 distance)
{
    _outline = enabled;
    _outlineColor = color;
    _outlineDistance = distance;
    Changed();
}

// Valid for the mesh last built, where the outline copies come first. The outline's alpha is
// multiplied by the text's, so an opaque outline on text faded to 0.5 is drawn at 0.5 as well.
Color Text::VertexColor(size_t vertex) const
{
    if (vertex < _outlineVertices)
        return {_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * GetColor().a};
    return GetColor();
}

// Null without a font or with a size of zero or less, which callers treat as no text. Fractional
// sizes round up, so 13.2 uses the atlas for 14.
FontAtlas* Text::Atlas() const
{
    return _font && _settings.fontSize > 0.0f
               ? _font->GetAtlas(static_cast<int>(std::ceil(_settings.fontSize)))
               : nullptr;
}

float Text::PreferredWidth() const
{
    FontAtlas* atlas = Atlas();
    if (!atlas)
        return 0.0f;
    if (_preferredDirty)
    {
        _preferred = _measure.Measure(*atlas, _text, _settings, 0.0f);
        _preferredDirty = false;
        // Forces the wrapped height to be measured again as well. Otherwise, after a text change
        // at an unchanged width of 200, PreferredHeight would find 200 == 200 and return the old
        // height.
        _preferredHeightWidth = -1.0f;
    }
    return _preferred.x;
}

float Text::PreferredHeight() const
{
    FontAtlas* atlas = Atlas();
    if (!atlas)
        return 0.0f;
    // Must come before the width comparison below, since it may reset _preferredHeightWidth.
    PreferredWidth(); // brings the unwrapped size up to date
    if (_settings.horizontalOverflow != HorizontalWrapMode::Wrap)
        return _preferred.y;
    const float width = GetRect().width;
    if (width != _preferredHeightWidth)
    {
        _preferredHeightWidth = width;
        _preferredHeight = _measure.Measure(*atlas, _text, _settings, width).y;
    }
    return _preferredHeight;
}

// Expects _laidOutSize and _layout to hold the full-size layout just made by OnPopulateMesh; the
// early returns keep that layout as it is.
void Text::Fit(FontAtlas& atlas, const Rect& rect)
{
    TextSettings fitted = _settings;
    if (_settings.horizontalOverflow != HorizontalWrapMode::Wrap)
    {
        // Too wide: the same atlas, scaled down to fit (width is linear in the size).
        if (_laidOutSize.x <= rect.width || rect.width <= 0.0f)
            return;
        // Text of size 20 that is 200 wide in a rectangle of 150 becomes 20 * 150 / 200 = 15. The
        // minimum takes precedence over fitting, so very long text can still stick out.
        fitted.fontSize = std::max(_bestFitMinSize, _settings.fontSize * rect.width / _laidOutSize.x);
    }
    else
    {
        // Wrapped too tall: the largest size whose wrapped block fits, found by halving.
        if (rect.height <= 0.0f || _measure.Measure(atlas, _text, _settings, rect.width).y <= rect.height)
            return;
        // Keeps low from starting above high when the minimum is larger than the font size.
        float low = std::min(_bestFitMinSize, _settings.fontSize);
        float high = _settings.fontSize;
        // high is always a size found too tall. From 8..32 the gap of 24 halves to about 0.047
        // after nine rounds, which ends the loop; the cap of 12 bounds the work for larger ranges.
        for (int i = 0; i < 12 && high - low > 0.05f; ++i)
        {
            fitted.fontSize = (low + high) * 0.5f;
            if (_measure.Measure(atlas, _text, fitted, rect.width).y <= rect.height)
                low = fitted.fontSize;
            else
                high = fitted.fontSize;
        }
        // low is the largest size that was seen to fit, or the starting minimum if none did.
        fitted.fontSize = low;
    }
    _laidOutSize = _layout.Layout(atlas, _text, fitted, rect);
    _shownSize = fitted.fontSize;
}

void Text::OnPopulateMesh(Mesh& mesh, const Rect& rect)
{
    auto& vertices = mesh.EditVertices();
    auto& uvs = mesh.EditUVs();
    auto& indices = mesh.EditIndices();
    vertices.clear();
    uvs.clear();
    indices.clear();
    _laidOutSize = {};
    // Reset together with the vertices, so that text without an outline does not have its first
    // glyphs coloured as one.
    _outlineVertices = 0;
    FontAtlas* atlas = Atlas();
    if (atlas)
    {
        // Set on each rebuild because the atlas depends on the font and its size, and either may
        // have changed.
        GetMaterial().SetMainTexture(atlas->GetTexture());
        _laidOutSize = _layout.Layout(*atlas, _text, _settings, rect);
        _shownSize = _settings.fontSize;
        if (_bestFit)
            Fit(*atlas, rect);
    }
    else
        _layout.Clear();

    const Vector2 d = _outlineDistance;
    const Vector2 outlineOffsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    // Appends one copy of the whole text, shifted by offset. Corners run bottom left, top left,
    // top right, bottom right, and the UVs must follow the same order.
    const auto emit = [&](Vector2 offset)
    {
        for (const GlyphQuad& q : _layout.Quads())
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
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad starts
            // at vertex 4 and gives 4, 5, 6 and 4, 6, 7.
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(first + i);
        }
    };
    if (_outline)
    {
        for (Vector2 offset : outlineOffsets)
            emit(offset);
        // Taken before the text itself is added, so it marks the boundary: ten glyphs give 4 * 10
        // * 4 = 160 outline vertices, and the text's own 40 follow from index 160.
        _outlineVertices = vertices.size();
    }
    emit({0.0f, 0.0f});
    mesh.SetSingleSubMesh();
}

} // namespace Runtime::UI
