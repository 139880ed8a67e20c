/*
 * Drives buttons, sliders, toggles, input fields and dropdowns through pointer, key, text and
 * game-pad input, and checks their values, callbacks and the selected object. The fixture's
 * helpers feed the input, and engine steps let the UI act on it before results are read. Selection
 * is the state the widgets share: a press or a move sets it, and later keys go to whatever is
 * selected. The order of lines within a test therefore matters, as each part starts from the
 * selection the last one left.
 */
#include "UiFixture.h"

#include "runtime/input/EventKeyboard.h"
#include "runtime/input/InputActionMap.h"
#include "runtime/input/TextInput.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace UiTest
{
namespace
{

using WidgetTest = UiFixture;

TEST_F(WidgetTest, ArrowsMoveTheSelectionReturnSubmitsEscapeIsBack)
{
    // A     B
    // C
    int submitted = 0;
    Button& a = Widget<Button>("A", 300, 500);
    Button& b = Widget<Button>("B", 700, 500);
    Button& c = Widget<Button>("C", 300, 300);
    c.onClick.Subscribe([&] { ++submitted; });
    int back = 0;
    events->OnCancel.Subscribe([&] { ++back; });

    Key("Down"); // the first move only picks a start
    ASSERT_NE(events->CurrentSelectedGameObject(), nullptr);
    // The start the UI picked is not relied on; the moves below are traced from A.
    events->SetSelectedGameObject(&a.GetGameObject());
    Key("Right");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &b.GetGameObject());
    // Back to A first, because C lies straight below A and not below B.
    Key("Left");
    Key("Down");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &c.GetGameObject());
    EXPECT_EQ(c.CurrentState(), SelectionState::Selected);
    Key("Return");
    EXPECT_EQ(submitted, 1);
    Key("Escape");
    EXPECT_EQ(back, 1);

    // A non-interactable neighbour is skipped; explicit navigation goes where it says.
    Key("Up");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &a.GetGameObject());
    // B is level with A, so with C switched off nothing is left below and the selection stays.
    c.SetInteractable(false);
    Key("Down");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &a.GetGameObject());
    Navigation nav;
    nav.mode = Navigation::Mode::Explicit;
    // B is not below A by position, so reaching it with Down proves that the explicit link is
    // used.
    nav.selectOnDown = &b;
    a.SetNavigation(nav);
    Key("Down");
    EXPECT_EQ(events->CurrentSelectedGameObject(), &b.GetGameObject());

    // The game-pad's d-pad and A reach the same navigation, once per push.
    auto pad = InputSystem::AddDevice<VirtualGamepad>("TestPad");
    c.SetInteractable(true);
    pad->SetStickValue("dpad", -1.0f, 0.0f);
    engine.Step();
    engine.Step();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &a.GetGameObject());
    // Centred before the stick moves, so that the stick's push counts as a new one.
    pad->SetStickValue("dpad", 0.0f, 0.0f);
    engine.Step();
    pad->SetStickValue("leftStick", 0.0f, -0.9f);
    engine.Step();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &b.GetGameObject()); // a's explicit down
    pad->SetStickValue("leftStick", 0.0f, 0.0f);
    // The button is held over two steps, yet back rises only from 1 to 2: a held button cancels
    // once.
    pad->SetControlValue("buttonEast", 1.0f);
    engine.Step();
    engine.Step();
    EXPECT_EQ(back, 2);

    // A pad an autopilot or an on-screen wheel feeds leaves the selection alone.
    pad->SetControlValue("buttonEast", 0.0f);
    pad->SetNavigatesInterface(false);
    pad->SetStickValue("dpad", 1.0f, 0.0f);
    engine.Step();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &b.GetGameObject());
}

TEST_F(WidgetTest, ButtonTintFollowsHoverPressAndInteractable)
{
    Button& button = Widget<Button>("Button", 640, 360);
    // The four colours differ, so the tint alone tells which state was applied.
    ColorBlock colors;
    colors.normalColor = Color(0, 0, 1, 1);
    colors.highlightedColor = Color(0, 1, 0, 1);
    colors.pressedColor = Color(1, 0, 0, 1);
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    button.SetColors(colors);
    Graphic& image = *button.TargetGraphic();
    engine.Step();
    EXPECT_EQ(image.Tint(), colors.normalColor);
    MoveTo(640, 360);
    engine.Step();
    EXPECT_EQ(image.Tint(), colors.highlightedColor);
    Down(640, 360);
    engine.Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image.Tint(), colors.pressedColor);
    Up(640, 360);
    engine.Step();
    // The pointer is still over the button, but the press also selected it, and Selected wins over
    // the highlight.
    EXPECT_EQ(button.CurrentState(), SelectionState::Selected);
    button.SetInteractable(false);
    engine.Step();
    // The button is still selected here; being disabled takes precedence over that.
    EXPECT_EQ(image.Tint(), colors.disabledColor);
}

TEST_F(WidgetTest, SliderFollowsPressDragAndKeys)
{
    // 400 px wide track from x = 440 to 840.
    Slider& slider = Widget<Slider>("Slider", 640, 360, 400, 20);
    GameObject& fill = Box("Fill", 640, 360, 10, 20, &slider.GetGameObject());
    GameObject& handle = Box("Handle", 640, 360, 20, 20, &slider.GetGameObject());
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    slider.SetHandleRect(handle.GetComponent<RectTransform>());
    slider.SetRange(0, 10);
    float seen = -1;
    slider.onValueChanged.Subscribe([&](float v) { seen = v; });

    // (540 - 440) / 400 is 0.25, and a quarter of the range 0 to 10 is 2.5.
    Down(540, 360); // a quarter along
    engine.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_FLOAT_EQ(seen, 2.5f);
    // 300 of 400 pixels gives 7.5. The 5 pixels of sideways drift don't count, as only the
    // position along the track matters.
    MoveTo(740, 365); // dragged to three quarters
    engine.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    MoveTo(2000, 365); // past the end: clamped
    Up(2000, 365);
    engine.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    // At the maximum the fill spans the whole 400 pixel track, and the handle's centre sits half a
    // track, 200, right of the slider's centre.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->Size().x, 400.0f);
    EXPECT_FLOAT_EQ(handle.GetTransform().LocalPosition().x, 200.0f);

    // Selected by the press: arrows step a tenth of the range; whole numbers step by one.
    Key("Left");
    EXPECT_FLOAT_EQ(slider.Value(), 9.0f);
    slider.SetWholeNumbers(true);
    // Whole numbers also apply to values set by code: 4.4 becomes 4, Right makes it 5, and the
    // fill is then half of 400.
    slider.SetValue(4.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
    Key("Right");
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->Size().x, 200.0f);

    // Vertical, top to bottom: the top end is the minimum.
    slider.SetWholeNumbers(false);
    // The track now runs from y = 160 to y = 560, with y growing upwards. The press at 460 is 100
    // below the top, a quarter of the way from the minimum, so the value is 2.5.
    slider.GetComponent<RectTransform>()->SetSize({20, 400});
    slider.SetDirection(Slider::Direction::TopToBottom);
    Down(640, 460);
    Up(640, 460);
    engine.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    // Down leads away from the minimum at the top, so the same key that lowers other sliders adds
    // a tenth of the range here.
    Key("Down");
    EXPECT_FLOAT_EQ(slider.Value(), 3.5f);
}

TEST_F(WidgetTest, TogglesFlipAndAGroupKeepsOneOn)
{
    GameObject& groupObject = Box("Group", 640, 360, 600, 100);
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    Toggle& a = Widget<Toggle>("A", 440, 360);
    Toggle& b = Widget<Toggle>("B", 640, 360);
    Toggle& c = Widget<Toggle>("C", 840, 360);
    GameObject& check = Box("Check", 440, 360, 10, 10, &a.GetGameObject());
    a.SetCheckMark(&check.AddComponent<Image>());
    int changes = 0;
    a.onValueChanged.Subscribe([&](bool) { ++changes; });
    // Turned on before it joins the group, which counts as the first of a's two changes. The
    // second comes when b's tap makes the group turn a off.
    a.SetIsOn(true);
    for (Toggle* t : {&a, &b, &c})
        t->SetGroup(&group);
    EXPECT_TRUE(check.GetComponent<Image>()->Enabled());

    Tap(640, 360);
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    EXPECT_EQ(changes, 2);
    Tap(640, 360); // the only one on stays on
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(group.ActiveToggle(), &b);
    // Once the group allows it, tapping the toggle that is on turns it off and may leave none on.
    group.SetAllowSwitchOff(true);
    Tap(640, 360);
    EXPECT_FALSE(group.AnyTogglesOn());
    // The tap turns c on and selects it, so Return reaches c and turns it off again.
    Tap(840, 360);
    Key("Return"); // submit flips too
    EXPECT_FALSE(c.IsOn());
}

// Gives each test a 400 by 40 field at the screen's centre with a child Text that shows its
// content. The base class is constructed first, so the constructor can already create widgets.
class InputFieldTest : public UiFixture
{
protected:
    InputFieldTest()
    {
        field = &Widget<InputField>("Name", 640, 360, 400, 40);
        GameObject& label = Box("Text", 640, 360, 380, 40, &field->GetGameObject());
        text = &label.AddComponent<Text>();
        field->SetTextComponent(text);
        field->onValueChanged.Subscribe([this](const std::string& v) { changed = v; });
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    // The last value reported by onValueChanged, to compare with the field's own text.
    std::string changed;
};

TEST_F(InputFieldTest, TypesUtf8AndEditsByCodePoint)
{
    EXPECT_FALSE(TextInput::Active());
    Tap(640, 360);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(TextInput::Active());
    // The tap came from the mouse, which focuses the field without asking for an on-screen
    // keyboard.
    EXPECT_FALSE(TextInput::OnScreenKeyboardWanted());

    Type("Zoë Łódź ");
    Type("Ярослав");
    EXPECT_EQ(field->GetText(), "Zoë Łódź Ярослав");
    EXPECT_EQ(text->GetText(), "Zoë Łódź Ярослав");
    EXPECT_EQ(changed, "Zoë Łódź Ярослав");
    // 3 + 1 + 4 + 1 + 7 code points make 16, although the text takes more bytes than that.
    EXPECT_EQ(field->CodePointCount(), 16u);
    Key("Backspace"); // one code point, two bytes
    EXPECT_EQ(field->GetText(), "Zoë Łódź Яросла");
    Key("Home");
    // With the caret at the start, Delete removes the code point after it, the "Z".
    Key("Delete");
    EXPECT_EQ(field->GetText(), "oë Łódź Яросла");
    // Shift+Right selects "oë"; typing replaces it.
    Key("Right", ModifierShift);
    Key("Right", ModifierShift);
    EXPECT_EQ(field->SelectedText(), "oë");
    Type("Ö");
    EXPECT_EQ(field->GetText(), "Ö Łódź Яросла");
    Key("End");
    // Two steps back from the end select "ла", and Backspace removes just that selection, with no
    // further character before it.
    Key("Left", ModifierShift);
    Key("Left", ModifierShift);
    Key("Backspace");
    EXPECT_EQ(field->GetText(), "Ö Łódź Ярос");
    // "Ö", a space, "Łódź", a space and "Ярос" are 1 + 1 + 4 + 1 + 4 = 11 code points, which puts
    // the caret at the end.
    EXPECT_EQ(field->CaretPosition(), 11u);
}

TEST_F(InputFieldTest, APressPlacesTheCaretAndADragSelects)
{
    auto font = Font::Find("fonts/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    text->SetFont(font);
    text->SetFontSize(24);
    text->SetAlignment(TextAnchor::MiddleLeft);
    field->SetText("Łódź Ярослав");
    // Laid out at once, because the quads read next must belong to the new text.
    text->Rebuild();
    const auto& quads = text->Quads();
    ASSERT_EQ(quads.size(), 11u); // the space makes none
    // The label sits at the screen's centre, one unit a pixel.
    const auto screenX = [&](float local) { return 640.0f + local; };
    // Halfway across the gap between "d" (quad 2) and "ź" (quad 3), which is caret position 3.
    const float betweenDz = screenX((quads[2].right + quads[3].left) * 0.5f);
    // The space has no quad, so from "Я" on a quad's index is one less than its character's. Quads
    // 5 and 6 are "р" and "о", characters 6 and 7, and the point between them is caret position 7.
    // The drag thus selects characters 3 to 6, "ź Яр".
    const float insideRo = screenX((quads[5].left + quads[6].right) * 0.5f);

    Tap(betweenDz, 360);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(field->CaretPosition(), 3u);
    EXPECT_EQ(field->SelectedText(), "");
    // From before "ź" to the middle of "Ярослав"'s "р"/"о": the anchor stays at the press.
    Down(betweenDz, 360);
    MoveTo(betweenDz + 40, 360);
    MoveTo(insideRo, 360);
    Up(insideRo, 360);
    engine.Step();
    EXPECT_EQ(field->SelectionAnchor(), 3u);
    EXPECT_EQ(field->SelectedText(), "ź Яр");
    // The typed character replaces the whole selection, leaving "Łód" before it and "ослав" after
    // it.
    Type("-");
    EXPECT_EQ(field->GetText(), "Łód-ослав");
}

TEST_F(InputFieldTest, LimitCountsCodePointsAndContentTypesFilter)
{
    field->SetCharacterLimit(5);
    Tap(640, 360);
    // Eight letters are typed in one go; the first five are kept and the rest dropped, rather than
    // the whole input being refused.
    Type("ЯрославЯ");
    EXPECT_EQ(field->GetText(), "Яросл");
    // Four letters remain, so there is room for "ё" but not for "ë".
    Key("Backspace");
    Type("ёë"); // one fits
    EXPECT_EQ(field->GetText(), "Яросё");

    // The filter looks at what is already there: a second minus or decimal point is dropped, the
    // first kept. Name capitalises after a space or hyphen but not after an apostrophe, and drops
    // the "2" while keeping the space before it.
    const struct
    {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, "-12-a3", "-123"},
        {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
        {InputField::ContentType::Alphanumeric, "a-b c1ë", "abc1"},
        {InputField::ContentType::Name, "zoë o'neil-smith 2", "Zoë O'neil-Smith "},
        {InputField::ContentType::EmailAddress, "me@x.org ok", "me@x.orgok"},
    };
    // Zero means no limit; the Name case keeps far more than five characters.
    field->SetCharacterLimit(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        field->SetContentType(c.type);
        // The field stays focused from the tap above, so each case can clear the previous text by
        // keys.
        field->SelectAll();
        Key("Delete");
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.kept);
    }
}

TEST_F(InputFieldTest, ReturnSubmitsEscapeRestoresAndTouchWantsAKeyboard)
{
    std::string submitted;
    std::string ended;
    int back = 0;
    field->onSubmit.Subscribe([&](const std::string& v) { submitted = v; });
    field->onEndEdit.Subscribe([&](const std::string& v) { ended = v; });
    events->OnCancel.Subscribe([&] { ++back; });
    field->SetText("Anna");

    Tap(640, 360, 1); // a finger
    EXPECT_TRUE(TextInput::OnScreenKeyboardWanted());
    // The tap may have put the caret elsewhere, so it is moved to the end before typing.
    Key("End");
    Type("bel");
    // Return submits, ends the edit and drops the focus, which also stops text input and the wish
    // for a keyboard.
    Key("Return");
    EXPECT_EQ(submitted, "Annabel");
    EXPECT_EQ(ended, "Annabel");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(TextInput::Active());
    EXPECT_FALSE(TextInput::OnScreenKeyboardWanted());

    Tap(640, 360); // a click puts the caret at the end
    // Ctrl+A selects everything, so "X" replaces the whole text.
    Key("A", ModifierCtrl);
    Type("X");
    EXPECT_EQ(field->GetText(), "X");
    // Escape brings back the text from when this edit began, "Annabel", not the "Anna" set
    // earlier.
    Key("Escape");
    EXPECT_EQ(field->GetText(), "Annabel");
    EXPECT_EQ(back, 0); // the field used the key
    // The field is no longer being edited, so this Escape goes on to OnCancel.
    Key("Escape");
    EXPECT_EQ(back, 1);
    // Typing with no field focused goes nowhere.
    Type("zz");
    EXPECT_EQ(field->GetText(), "Annabel");
}

TEST_F(WidgetTest, DropdownOpensOverEverythingAndPicksByPointerOrKeys)
{
    int behind = 0;
    Button& under = Widget<Button>("Under", 640, 250);
    under.onClick.Subscribe([&] { ++behind; });
    Dropdown& dropdown = Widget<Dropdown>("Quality", 640, 400, 200, 40);
    GameObject& caption = Box("Caption", 640, 400, 180, 40, &dropdown.GetGameObject());
    dropdown.SetCaptionText(&caption.AddComponent<Text>());
    dropdown.SetOptions({"Low", "Medium", "High"});
    // -1 is no option's index, so a later 2 must have come from the callback.
    int picked = -1;
    dropdown.onValueChanged.Subscribe([&](int v) { picked = v; });
    // Setting the options shows the first one in the caption at once, before any choice is made.
    EXPECT_EQ(caption.GetComponent<Text>()->GetText(), "Low");

    Tap(640, 400);
    ASSERT_TRUE(dropdown.IsExpanded());
    ASSERT_EQ(dropdown.Items().size(), 3u);
    // Rows of 40 px hang below: "High" is centred 100 px under the dropdown's centre.
    Tap(640, 300);
    EXPECT_EQ(picked, 2);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(caption.GetComponent<Text>()->GetText(), "High");

    // A click outside the open list closes it and reaches nothing behind.
    Tap(640, 400);
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap(640, 250 - 60);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(behind, 0);

    // By keys: open with Return, the current option is selected, Up then Return picks.
    engine.Step();
    events->SetSelectedGameObject(&dropdown.GetGameObject());
    Key("Return");
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list opens on the current option, "High" at 2, so one step up is "Medium" at 1.
    Key("Up");
    Key("Return");
    EXPECT_EQ(dropdown.Value(), 1);
    // Closing the list hands the selection back to the dropdown, which lets the next Return open
    // it again.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &dropdown.GetGameObject());
    Key("Return");
    Key("Escape"); // closes without a change
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 1);
}

TEST_F(WidgetTest, SynthesisedKeysDriveInputActionsThroughTheKeyboard)
{
    InputActionMap map("Test");
    InputAction& accelerate = map.AddAction("Accelerate", InputActionType::Value);
    accelerate.AddBinding("<Keyboard>/w");
    InputAction& boost = map.AddAction("Boost", InputActionType::Button);
    boost.AddBinding("<Keyboard>/space");
    map.Enable();
    Push(InputEvent::KeyDownEvent("W"));
    Push(InputEvent::KeyDownEvent("Space"));
    engine.Step();
    // A key bound to a value action reads as 1 while held and 0 once released.
    EXPECT_EQ(accelerate.ReadValue<float>(), 1.0f);
    EXPECT_TRUE(boost.WasPressedThisFrame());
    Push(InputEvent::KeyUpEvent("W"));
    engine.Step();
    EXPECT_EQ(accelerate.ReadValue<float>(), 0.0f);
    // No key-up was sent for Space, so it still counts as held until the focus is lost.
    EXPECT_TRUE(boost.IsPressed());
    // Losing focus lets go of everything.
    Push(InputEvent::Focus(false));
    engine.Step();
    EXPECT_FALSE(boost.IsPressed());
    map.Disable();
}

} // namespace
} // namespace UiTest
