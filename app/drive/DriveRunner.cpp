/*
 * Plays a script of player actions against a screen, a little in each frame. Step is called once a
 * frame and hands the current command to Run, which returns true when the command is done and
 * false when it needs another frame. Between frames a command's progress lives in _phase, its
 * start time in _started and its pointer position in _pointerX and _pointerY. The run ends at the
 * last command, at a quit or at the first failure, and Finish then asks the screen to quit.
 */
#include "app/drive/DriveRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Montaro::Drive
{

namespace
{

using Verb = DriveCommand::Verb;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Seconds(double seconds)
{
    std::string text = std::to_string(seconds);
    // The text has six decimals, so 2.500000 becomes 2.5 and 10.000000 becomes "10.", which then
    // loses its point. The point stops the trimming before it reaches the zeros of the whole part.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text + " s";
}

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead)
{
    // Lead bytes from 0xF8 up fail this test and come out of the next one as 1. Continuation
    // bytes, 0x80 to 0xBF, reach the last line and count as 1 too.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Platform text input arrives in chunks of at most this many bytes, never splitting a character.
constexpr size_t TEXT_CHUNK_BYTES = 31;

} // namespace

DriveRunner::DriveRunner(DriveScript script, Clock unscaledSeconds)
    : _script(std::move(script)), _clock(std::move(unscaledSeconds))
{
}

void DriveRunner::Step(IDriveScreen& screen)
{
    // Kept for the helpers below, which reach the screen through this pointer; it is set anew on
    // each step.
    _screen = &screen;
    while (!_finished)
    {
        if (_next >= _script.Commands.size())
        {
            Finish();
            return;
        }
        const DriveCommand& command = _script.Commands[_next];
        // A new engine starts its clock at 0: a wait that spans engines starts again there.
        const double now = _clock();
        // Phase 0 marks a command that has not started. With a start at 40 s and a new engine's
        // clock at 0.5 s, the start moves to 0.5 s instead of leaving a negative elapsed time.
        if (_phase == 0 || now < _started)
            _started = now;
        if (!Run(command))
            return;
        // A failed command also returns true from Run, so the end has to be checked before moving
        // on to the next command.
        if (_finished)
            return;
        ++_next;
        _phase = 0;
        // Commands that take no frame (expect, texts) run on in the same frame.
        if (command.Kind != Verb::Expect && command.Kind != Verb::Texts)
            return;
    }
}

void DriveRunner::Finish()
{
    // Makes a second call harmless, so the screen is asked to quit once.
    if (_finished)
        return;
    _finished = true;
    _screen->Quit();
}

// Records the script line and ends the run. It returns true so that Run can return its result
// directly: the command is over, and Step sees _finished.
bool DriveRunner::Fail(const DriveCommand& command, const std::string& what)
{
    _failure = "line " + std::to_string(command.Line) + ": " + what;
    Finish();
    return true;
}

// An exact name anywhere on the screen beats a label that merely contains the target, hence the
// two passes. The pointer leads into _controls, which the next lookup refills, so use it before
// then.
const DriveControl* DriveRunner::FindControl(const std::string& target)
{
    _screen->VisibleControls(_controls);
    for (const DriveControl& control : _controls)
    {
        if (control.Name == target)
            return &control;
    }
    for (const DriveControl& control : _controls)
    {
        if (control.Label.find(target) != std::string::npos)
            return &control;
    }
    return nullptr;
}

// Texts match on a part, but controls only on their full name; unlike in FindControl, a control's
// label is not searched.
bool DriveRunner::IsVisible(const std::string& target)
{
    _screen->VisibleTexts(_texts);
    for (const DriveText& text : _texts)
    {
        if (text.Text.find(target) != std::string::npos)
            return true;
    }
    _screen->VisibleControls(_controls);
    for (const DriveControl& control : _controls)
    {
        if (control.Name == target)
            return true;
    }
    return _screen->FindVisibleObject(target).has_value();
}

bool DriveRunner::Run(const DriveCommand& command)
{
    const double elapsed = _clock() - _started;
    switch (command.Kind)
    {
    case Verb::Wait:
        // Leaving phase 0 keeps Step from setting the start time again in the next frame; without
        // it the wait would never end.
        ++_phase;
        return elapsed >= command.Number;
    case Verb::Until:
        ++_phase;
        // Looked for before the time is checked, so a text that appears in the very frame of the
        // deadline still counts.
        if (IsVisible(command.Text))
            return true;
        if (elapsed >= command.Number)
            return Fail(command,
                        "until: " + Quoted(command.Text) + " not seen within " + Seconds(command.Number));
        return false;
    case Verb::Expect:
        if (!IsVisible(command.Text))
            return Fail(command, "expect: " + Quoted(command.Text) + " is not visible");
        return true;
    case Verb::Tap:
        // Over it, then down, then up a frame later: enter, press and click as a mouse gives them.
        if (_phase == 0)
        {
            const DriveControl* control = FindControl(command.Text);
            if (!control)
                return Fail(command, "tap: no visible control " + Quoted(command.Text));
            // The centre is taken once, so the press and the release go to this point even if the
            // control moves in between.
            _pointerX = control->Screen.CenterX();
            _pointerY = control->Screen.CenterY();
            _screen->PointerMove(_pointerX, _pointerY);
            _phase = 1;
            return false;
        }
        if (_phase == 1)
        {
            _screen->PointerDown(_pointerX, _pointerY);
            _phase = 2;
            return false;
        }
        _screen->PointerUp(_pointerX, _pointerY);
        return true;
    case Verb::Key:
        if (_phase == 0)
        {
            _screen->KeyDown(command.Text);
            _phase = 1;
            return false;
        }
        _screen->KeyUp(command.Text);
        return true;
    case Verb::Hold:
        if (_phase == 0)
        {
            _screen->KeyDown(command.Text);
            _phase = 1;
            return false;
        }
        // The key stays down for at least one frame: even with 0 seconds it is released in the
        // frame after the press.
        if (elapsed < command.Number)
            return false;
        _screen->KeyUp(command.Text);
        return true;
    case Verb::Type:
    {
        const std::string& text = command.Text;
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = start;
            while (end < text.size())
            {
                const size_t length = SequenceLength(static_cast<unsigned char>(text[end]));
                // Stops before a character that would not fit. After 30 ASCII bytes a two-byte
                // character would make 32, so the chunk ends at 30 and the character opens the
                // next one. A character has at most 4 bytes, so the first one fits and the loop
                // moves on.
                if (end + length - start > TEXT_CHUNK_BYTES)
                    break;
                end += length;
            }
            // A sequence cut off at the end of the text would carry the end past its size.
            end = std::min(end, text.size());
            _screen->TextInput(std::string_view(text).substr(start, end - start));
            start = end;
        }
        return true;
    }
    case Verb::Scroll:
        if (_phase == 0)
        {
            std::optional<DriveRect> rect = _screen->FindVisibleObject(command.Text);
            // An object is tried first, then a control by name or label.
            if (!rect)
            {
                if (const DriveControl* control = FindControl(command.Text))
                    rect = control->Screen;
            }
            if (!rect)
                return Fail(command, "scroll: no visible object " + Quoted(command.Text));
            _pointerX = rect->CenterX();
            _pointerY = rect->CenterY();
            _screen->PointerMove(_pointerX, _pointerY);
            _phase = 1;
            return false;
        }
        _screen->Wheel(_pointerX, _pointerY, static_cast<float>(command.Number));
        return true;
    case Verb::Texts:
    {
        _screen->VisibleTexts(_texts);
        std::ofstream out(command.Text, std::ios::binary | std::ios::trunc);
        for (const DriveText& text : _texts)
        {
            // One text a line: a text's own line breaks become spaces.
            std::string line = text.Text;
            for (char& c : line)
            {
                if (c == '\n' || c == '\r' || c == '\t')
                    c = ' ';
            }
            out << text.Name << '\t' << line << '\n';
        }
        // Flushed before the test, so that a write error held back by buffering shows up in the
        // stream's state; a file that could not be opened fails the same test.
        out.flush();
        if (!out)
            return Fail(command, "texts: cannot write " + command.Text);
        return true;
    }
    case Verb::Shot:
    {
        // The picture is taken at the end of this frame's drawing; the next frame checks it was written.
        if (_phase == 0)
        {
            std::error_code ignored;
            // An earlier picture is removed first, or the check in the next frame could take it
            // for the new one.
            std::filesystem::remove(command.Text, ignored);
            std::string error;
            if (!_screen->Screenshot(command.Text, error))
                return Fail(command, "shot: " + error);
            _phase = 1;
            return false;
        }
        if (!std::filesystem::exists(command.Text))
            return Fail(command, "shot: " + command.Text + " was not written");
        return true;
    }
    case Verb::Quit:
        Finish();
        return true;
    }
    return true;
}

} // namespace Montaro::Drive
