#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

#include <string>

namespace Runtime::UI
{

// A one-line text entry. Selecting it starts editing (and the platform's text input, with an
// on-screen keyboard wanted when a finger selected it); typed UTF-8 goes in at the caret, replacing
// the selection. Positions count code points: Left/Right move the caret (Shift extends the selection),
// Home/End jump, a press puts the caret under the pointer and a drag selects from there,
// Backspace/Delete remove one code point or the selection, Ctrl+A selects all. Return
// submits, Escape restores the text from before editing; both end editing (onEndEdit). The character
// limit counts code points; the content type filters what is typed.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public ISubmitHandler,
                   public ICancelHandler,
                   public IKeyHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        // Letters, spaces, apostrophes and hyphens; each word starts upper case.
        Name,
        EmailAddress,
        Pin,
    };

    void OnDisable() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    int CharacterLimit() const { return _characterLimit; }
    // 0: no limit. Text already longer is cut.
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    // Shown only while the text is empty.
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);

    bool IsFocused() const { return _editing; }
    void ActivateInputField(bool byTouch = false);
    void DeactivateInputField();

    // Caret and selection, in code points; the selection runs between anchor and caret.
    size_t CaretPosition() const { return _caret; }
    void SetCaretPosition(size_t position);
    size_t SelectionAnchor() const { return _anchor; }
    void SelectAll();
    std::string SelectedText() const;
    size_t CodePointCount() const;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // The caret position (code points) nearest a screen point, by the laid-out glyphs; the end
    // when the text is not laid out (no font).
    size_t CaretAt(Vector2 screen);
    void OnSubmit() override;
    bool OnCancel() override;
    bool OnKey(std::string_view key, bool shift, bool ctrl) override;
    void OnText(std::string_view utf8) override;
    void OnMove(AxisEventData& data) override;

private:
    void Set(std::string_view text, bool notify);
    void Insert(std::string_view utf8);
    bool DeleteSelection();
    void Changed();
    void UpdateLabel();
    // Whether code point `c` may go in at code point index `at`.
    // `pending` is what this insertion has accepted so far.
    bool Accepts(char32_t c, size_t at, std::string_view pending) const;
    void MoveCaret(size_t to, bool extend);

    std::string _text;
    std::string _original;
    size_t _caret = 0;
    size_t _anchor = 0;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _editing = false;
    bool _byTouch = false;
};

} // namespace Runtime::UI
