#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/ILayoutElement.h"
#include "runtime/ui/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::UI
{

class Font;

// UTF-8 text in the rectangle, in a TrueType font and its fallbacks. It is laid out again only when
// the text, the font, a setting or the rectangle changes (into the buffers of the last layout), and
// never in a headless run that draws nothing.
class Text final : public Graphic, public ILayoutElement
{
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    float CharacterSpacing() const { return _settings.characterSpacing; }
    void SetCharacterSpacing(float spacing);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode HorizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // Text wider than its rectangle (or, when wrapping, taller) is drawn smaller to fit, down to
    // minSize.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool enabled, float minSize = 8.0f);

    // Four copies of every glyph offset by (±x, ±y) in this colour, under the text.
    bool OutlineEnabled() const { return _outline; }
    Color OutlineColor() const { return _outlineColor; }
    Vector2 OutlineDistance() const { return _outlineDistance; }
    void SetOutline(bool enabled, Color color = Color::Black(), Vector2 distance = {1.0f, 1.0f});

    // The glyph quads of the last layout (Rebuild lays out when needed), and the block's size.
    const std::vector<GlyphQuad>& Quads() const { return _layout.Quads(); }
    Vector2 LaidOutSize() const { return _laidOutSize; }
    // The size the last layout used: FontSize unless best fit shrank it.
    float ShownFontSize() const { return _shownSize; }
    // Lines, and characters no font holds (drawn as '?'), of the last layout.
    size_t LineCount() const { return _layout.LineCount(); }
    size_t MissingGlyphs() const { return _layout.MissingCount(); }

    // At the font size: the widest line unwrapped, and the block's height wrapped at the current
    // width (when wrapping). Headless too: only metrics are needed.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(Mesh& mesh, const Rect& rect) override;
    Color VertexColor(size_t vertex) const override;

private:
    void Changed();
    FontAtlas* Atlas() const;
    void Fit(FontAtlas& atlas, const Rect& rect);

    std::string _text;
    std::shared_ptr<Font> _font;
    TextSettings _settings;
    bool _bestFit = false;
    float _bestFitMinSize = 8.0f;
    bool _outline = false;
    Color _outlineColor = Color::Black();
    Vector2 _outlineDistance{1.0f, 1.0f};
    TextLayout _layout;
    mutable TextLayout _measure;
    mutable bool _preferredDirty = true;
    mutable Vector2 _preferred;
    mutable float _preferredHeightWidth = -1.0f;
    mutable float _preferredHeight = 0.0f;
    Vector2 _laidOutSize;
    float _shownSize = 0.0f;
    size_t _outlineVertices = 0;
};

} // namespace Runtime::UI
