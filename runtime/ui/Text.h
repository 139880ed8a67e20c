#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::UI
{

class Font;

// A line (or lines) of TrueType text in the rectangle. It is laid out again only when the text, the
// font, a setting or the rectangle changes, and never in a headless run that draws nothing.
class Text final : public Graphic
{
public:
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

    // Text wider than its rectangle is drawn smaller to fit, down to minSize.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool enabled, float minSize = 8.0f);

    // Four copies of every glyph offset by (±x, ±y) in this colour, under the text.
    bool OutlineEnabled() const { return _outline; }
    Color OutlineColor() const { return _outlineColor; }
    Vector2 OutlineDistance() const { return _outlineDistance; }
    void SetOutline(bool enabled, Color color = Color::Black(), Vector2 distance = {1.0f, 1.0f});

    // The glyph quads of the last layout (Rebuild lays out when needed), and the block's size.
    const std::vector<GlyphQuad>& Quads() const { return _quads; }
    Vector2 LaidOutSize() const { return _laidOutSize; }

protected:
    void OnPopulateMesh(Mesh& mesh, const Rect& rect) override;
    Color VertexColor(size_t vertex) const override;

private:
    std::string _text;
    std::shared_ptr<Font> _font;
    TextSettings _settings;
    bool _bestFit = false;
    float _bestFitMinSize = 8.0f;
    bool _outline = false;
    Color _outlineColor = Color::Black();
    Vector2 _outlineDistance{1.0f, 1.0f};
    std::vector<GlyphQuad> _quads;
    Vector2 _laidOutSize;
    size_t _outlineVertices = 0;
};

} // namespace Runtime::UI
