/*
 * Edits a line of text through keys, typed text and the pointer. The text is UTF-8 bytes, while
 * the caret and anchor count code points, so ByteOffset has to translate before any byte of the
 * string is touched; the selection is whatever lies between the two. Activation remembers the text
 * for OnCancel, selects it all and starts TextInput. User edits go through Insert or
 * DeleteSelection and end in Changed, which refreshes the label and raises onValueChanged.
 * Deactivation stops TextInput and raises onEndEdit.
 */
#include "runtime/ui/InputField.h"

#include "runtime/input/TextInput.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/TextLayout.h"

#include <algorithm>

namespace Runtime::UI
{

namespace
{
// Reads the sequence length from the lead byte's high bits, so 0xC3 gives 2. A byte that can't
// lead counts as 1, which keeps the loops that use this moving forward.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// Byte offset of code point `index` (the size at or past the end).
size_t ByteOffset(const std::string& s, size_t index)
{
    size_t at = 0;
    for (size_t i = 0; i < index && at < s.size(); ++i)
        at += SequenceLength(static_cast<unsigned char>(s[at]));
    // A sequence cut off at the end of the string could step past it, so the offset is capped.
    return std::min(at, s.size());
}

// Steps exactly as ByteOffset does, so the count and the offsets agree even on malformed text.
size_t CountCodePoints(std::string_view s)
{
    size_t n = 0;
    for (size_t at = 0; at < s.size(); at += SequenceLength(static_cast<unsigned char>(s[at])))
        ++n;
    return n;
}

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters of any script, roughly: everything past ASCII that is not punctuation of Latin-1.
bool IsLetter(char32_t c)
{
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
char32_t ToUpper(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // In these Latin-1 and Cyrillic ranges a capital lies 32 below its small letter, so 0xE9
    // becomes 0xC9. 0xF7 is the division sign, and 0xFF has its capital elsewhere.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
        return c - 32;
    return c;
}
} // namespace

void InputField::OnDisable()
{
    // Ends a running edit, so disabling the field mid-edit still stops TextInput and raises
    // onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* text)
{
    _textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic)
{
    _placeholder = graphic;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit)
{
    // 0 means no limit, and negative values become 0.
    _characterLimit = std::max(0, limit);
    if (_characterLimit > 0 && CodePointCount() > static_cast<size_t>(_characterLimit))
        Set(std::string_view(_text).substr(0, ByteOffset(_text, static_cast<size_t>(_characterLimit))), true);
}

size_t InputField::CodePointCount() const
{
    return CountCodePoints(_text);
}

void InputField::Set(std::string_view text, bool notify)
{
    // Setting equal text changes nothing and raises no event.
    if (text == _text)
        return;
    _text.assign(text);
    const size_t count = CodePointCount();
    // The new text may be shorter, so both ends of the selection are pulled back inside it.
    _caret = std::min(_caret, count);
    _anchor = std::min(_anchor, count);
    UpdateLabel();
    if (notify)
        onValueChanged.Raise(_text);
}

void InputField::UpdateLabel()
{
    if (Text* label = _textComponent.Get())
        label->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty());
}

void InputField::Changed()
{
    // The label is updated before the handlers run, so they see it in step with the text.
    UpdateLabel();
    onValueChanged.Raise(_text);
}

void InputField::SetCaretPosition(size_t position)
{
    _caret = _anchor = std::min(position, CodePointCount());
}

// With extend the anchor stays and the selection grows or shrinks; without it the selection
// collapses. Positions past the end are capped, so OnKey can pass the caret plus one.
void InputField::MoveCaret(size_t to, bool extend)
{
    _caret = std::min(to, CodePointCount());
    if (!extend)
        _anchor = _caret;
}

void InputField::SelectAll()
{
    _anchor = 0;
    _caret = CodePointCount();
}

std::string InputField::SelectedText() const
{
    // The caret may lie on either side of the anchor, so the two are ordered first.
    const size_t from = ByteOffset(_text, std::min(_caret, _anchor));
    const size_t to = ByteOffset(_text, std::max(_caret, _anchor));
    return _text.substr(from, to - from);
}

void InputField::ActivateInputField(bool byTouch)
{
    if (!IsInteractable())
        return;
    // Only the start of an edit saves the text and selects it. Activating again mid-edit must not
    // overwrite the text that OnCancel restores.
    if (!_editing)
    {
        _editing = true;
        _original = _text;
        SelectAll();
    }
    _byTouch = byTouch;
    TextInput::Start(byTouch);
}

void InputField::DeactivateInputField()
{
    if (!_editing)
        return;
    // Cleared before the event, so a handler that deactivates the field again, or a later
    // OnDeselect, finds nothing to do and onEndEdit is raised once per edit.
    _editing = false;
    _anchor = _caret;
    TextInput::Stop();
    onEndEdit.Raise(_text);
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField(false);
}

void InputField::OnDeselect()
{
    DeactivateInputField();
    Selectable::OnDeselect();
}

// Turns a screen point into a code point index. When there is no label, font or canvas to measure
// with, it falls back to the end of the text.
size_t InputField::CaretAt(Vector2 screen)
{
    Text* label = _textComponent.Get();
    const size_t end = CodePointCount();
    if (!label || !label->GetFont())
        return end;
    label->Rebuild();
    const Canvas* canvas = RootCanvasOf(label->GetTransform());
    CanvasView view;
    Vector2 local;
    if (!canvas || !GetCanvasView(*canvas, view) ||
        !ScreenToLocalPoint(view, label->GetTransform(), screen, local))
        return end;
    // Quads follow the text's code points, less spaces and line breaks: the caret goes before the
    // first glyph whose middle lies right of the point.
    const auto& quads = label->Quads();
    size_t glyph = 0;
    size_t index = 0;
    // NextCodepoint advances the byte position, while index counts code points, including the
    // spaces that have no quad.
    for (size_t at = 0; at < _text.size(); ++index)
    {
        const char32_t c = NextCodepoint(_text, at);
        if (c == ' ' || c == '\n')
            continue;
        if (glyph >= quads.size())
            break;
        // For "a b" with quads at 0..10 and 20..30, a point at 22 passes the first middle, 5, and
        // stops at the second, 25, giving index 2.
        if ((quads[glyph].left + quads[glyph].right) * 0.5f > local.x)
            return index;
        ++glyph;
    }
    return end;
}

void InputField::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (data.button != 0 || !IsInteractable())
        return;
    // Must be read before ActivateInputField, which sets _editing.
    const bool wasEditing = _editing;
    ActivateInputField(data.pointerId != 0);
    // A single press replaces the initial select-all with a caret at the point. A double press
    // that starts the edit keeps everything selected.
    if (_editing && (wasEditing || data.clickCount < 2))
        MoveCaret(CaretAt(data.position), false);
}

void InputField::OnPointerClick(PointerEventData& data)
{
    // A double click selects everything.
    if (_editing && data.clickCount >= 2)
        SelectAll();
}

void InputField::OnBeginDrag(PointerEventData&) {}

void InputField::OnDrag(PointerEventData& data)
{
    // The anchor stays where the press was; the caret follows the pointer.
    if (_editing && data.button == 0)
        MoveCaret(CaretAt(data.position), true);
}

void InputField::OnSubmit()
{
    if (!_editing)
    {
        ActivateInputField(false);
        return;
    }
    // Raised while still editing, so onSubmit comes before the onEndEdit that deactivation raises.
    onSubmit.Raise(_text);
    DeactivateInputField();
}

bool InputField::OnCancel()
{
    if (!_editing)
        return false;
    // Restored before deactivating, so onEndEdit carries the original text. onValueChanged is
    // raised only if the text had changed.
    Set(_original, true);
    DeactivateInputField();
    return true;
}

void InputField::OnMove(AxisEventData& data)
{
    // While editing the arrows are the caret's (OnKey takes them first); otherwise navigate.
    if (!_editing)
        Selectable::OnMove(data);
}

// Erases without notifying; callers use the result to decide on Changed, so replacing a selection
// raises a single event.
bool InputField::DeleteSelection()
{
    if (_caret == _anchor)
        return false;
    const size_t lo = std::min(_caret, _anchor);
    const size_t from = ByteOffset(_text, lo);
    const size_t to = ByteOffset(_text, std::max(_caret, _anchor));
    _text.erase(from, to - from);
    _caret = _anchor = lo;
    return true;
}

bool InputField::Accepts(char32_t c, size_t at, std::string_view pending) const
{
    // Looks in pending too, the characters accepted earlier in the same Insert but not yet in
    // _text. Pasting "1.2.3" into an empty decimal field therefore yields "1.23".
    const auto has = [&](char ch)
    { return _text.find(ch) != std::string::npos || pending.find(ch) != std::string_view::npos; };
    // Control characters, including tabs and line breaks, are refused for every content type.
    if (c < 0x20 || c == 0x7F)
        return false;
    switch (_contentType)
    {
    case ContentType::IntegerNumber:
        return IsDigit(c) || (c == '-' && at == 0 && !has('-'));
    case ContentType::DecimalNumber:
        if (IsDigit(c))
            return true;
        if (c == '-')
            return at == 0 && !has('-');
        return c == '.' && !has('.');
    case ContentType::Pin:
        return IsDigit(c);
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Name:
        return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
    case ContentType::EmailAddress:
        return IsDigit(c) || IsAsciiLetter(c) ||
               std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) != std::string_view::npos;
    default:
        return true;
    }
}

void InputField::Insert(std::string_view utf8)
{
    if (!_editing || !IsInteractable())
        return;
    // Deleted before counting, so the selection's room is free again under the limit and Accepts
    // no longer sees its characters.
    const bool replaced = DeleteSelection();
    std::string accepted;
    size_t count = CodePointCount();
    size_t at = _caret;
    for (size_t i = 0; i < utf8.size();)
    {
        char32_t c = NextCodepoint(utf8, i);
        if (_characterLimit > 0 && count >= static_cast<size_t>(_characterLimit))
            break;
        // A refused character is skipped and the rest still go in, whereas reaching the limit ends
        // the loop.
        if (!Accepts(c, at, accepted))
            continue;
        if (_contentType == ContentType::Name)
        {
            // Upper case at the start of each word.
            const size_t before = ByteOffset(_text, _caret) + accepted.size();
            // Looks at the byte just before the insertion point, in the accepted text or else in
            // _text. Spaces and hyphens start words but apostrophes don't: "mary-ann o'neil"
            // becomes "Mary-Ann O'neil".
            const char prev = before == 0 ? ' ' : (accepted.empty() ? _text[before - 1] : accepted.back());
            if (prev == ' ' || prev == '-')
                c = ToUpper(c);
        }
        AppendUtf8(accepted, c);
        ++count;
        ++at;
    }
    // Even when nothing was accepted, a deleted selection is a change to report.
    if (accepted.empty())
    {
        if (replaced)
            Changed();
        return;
    }
    // _caret still marks the insertion point here, so it moves only afterwards.
    _text.insert(ByteOffset(_text, _caret), accepted);
    _caret = _anchor = at;
    Changed();
}

bool InputField::OnKey(std::string_view key, bool shift, bool ctrl)
{
    if (!_editing)
        return false;
    const size_t count = CodePointCount();
    // Without shift, Left and Right collapse a selection to its near end instead of stepping:
    // caret 5 and anchor 2 go to 2 on Left and 5 on Right. The zero test stops the unsigned caret
    // from wrapping.
    if (key == "Left")
        MoveCaret(_caret == _anchor || shift ? (_caret > 0 ? _caret - 1 : 0) : std::min(_caret, _anchor),
                  shift);
    else if (key == "Right")
        MoveCaret(_caret == _anchor || shift ? _caret + 1 : std::max(_caret, _anchor), shift);
    else if (key == "Home" || key == "Up")
        MoveCaret(0, shift);
    else if (key == "End" || key == "Down")
        MoveCaret(count, shift);
    else if (key == "Backspace" || key == "Delete")
    {
        // Without a selection, the code point before (Backspace) or after (Delete) the caret.
        if (_caret == _anchor)
        {
            // Selects the one neighbouring code point so that DeleteSelection handles both keys.
            // At either end of the text nothing gets selected, and no event is raised.
            if (key == "Backspace" && _caret > 0)
                _anchor = _caret - 1;
            else if (key == "Delete" && _caret < count)
                _anchor = _caret + 1;
        }
        if (DeleteSelection())
            Changed();
    }
    else if (ctrl && (key == "A" || key == "a"))
        SelectAll();
    else
        return false;
    return true;
}

void InputField::OnText(std::string_view utf8)
{
    Insert(utf8);
}

} // namespace Runtime::UI
