/*
 * Checks the small command language that drives the program's screens, first its parser and then
 * the runner that carries out the commands. The runner tests pass a script to a helper that parses
 * it and steps the runner against a fake screen and a fake clock, so waits take no real time. The
 * screen records input as lines of text, which the tests compare along with the failure text and
 * whether the screen was quit. What the screen shows has to be set before the frames that should
 * see it.
 */
#include "app/drive/DriveScript.h"
#include "app/drive/DriveRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Montaro::Drive;
using Verb = DriveCommand::Verb;

TEST(DriveScript, ParsesEveryVerbWithQuotesAndComments)
{
    std::string error;
    // The type line has escaped quotes inside a quoted text and a character of two UTF-8 bytes;
    // the quotes must lose their backslashes and the bytes must come through unchanged.
    auto script = DriveScript::Parse("# a comment\n"
                                     "wait 0.5\n"
                                     "until \"Pressed 3\" 5   # trailing comment\n"
                                     "until GO!\n"
                                     "expect Dialog\n"
                                     "tap Press\n"
                                     "key Return\n"
                                     "hold Up 2\n"
                                     "type \"Zo\xC3\xAB \\\"Q\\\"\"\n"
                                     "scroll Rows -3\n"
                                     "texts out.txt\n"
                                     "shot a.png\n"
                                     "\n"
                                     "quit\n",
                                     error);
    ASSERT_TRUE(script) << error;
    const std::vector<std::tuple<Verb, std::string, double, int>> expected = {
        {Verb::Wait, "", 0.5, 2},         {Verb::Until, "Pressed 3", 5.0, 3},
        {Verb::Until, "GO!", 10.0, 4},    {Verb::Expect, "Dialog", 0, 5},
        {Verb::Tap, "Press", 0, 6},       {Verb::Key, "Return", 0, 7},
        {Verb::Hold, "Up", 2.0, 8},       {Verb::Type, "Zo\xC3\xAB \"Q\"", 0, 9},
        {Verb::Scroll, "Rows", -3.0, 10}, {Verb::Texts, "out.txt", 0, 11},
        {Verb::Shot, "a.png", 0, 12},     {Verb::Quit, "", 0, 14},
    };
    ASSERT_EQ(script->Commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& [kind, text, number, line] = expected[i];
        EXPECT_EQ(script->Commands[i].Kind, kind) << i;
        EXPECT_EQ(script->Commands[i].Text, text) << i;
        EXPECT_DOUBLE_EQ(script->Commands[i].Number, number) << i;
        EXPECT_EQ(script->Commands[i].Line, line) << i;
    }
}

TEST(DriveScript, RejectsBadLinesWithTheirNumber)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"tap\n", "line 1: tap takes 1 argument"},
        {"until a 1 2\n", "line 1: until takes 1 or 2 arguments"},
        {"wait soon\n", "line 1: 'soon' is not a number of seconds"},
        {"wait -1\n", "line 1: '-1' is not a number of seconds"},
        {"hold Up nan\n", "line 1: 'nan' is not a number of seconds"},
        {"scroll Rows many\n", "line 1: 'many' is not a number of notches"},
        {"\n\ntap \"Press\n", "line 3: unclosed quote"},
        {"expect \"\"\n", "line 1: expect needs a non-empty argument"},
    };
    for (const auto& [text, message] : cases)
    {
        std::string error;
        EXPECT_FALSE(DriveScript::Parse(text, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

namespace
{

// A screen whose contents a test sets and whose input a test reads back.
class FakeScreen final : public IDriveScreen
{
public:
    std::vector<DriveText> Texts;
    std::vector<DriveControl> Controls;
    std::vector<std::string> Input;
    bool Quitted = false;

    void VisibleTexts(std::vector<DriveText>& texts) override { texts = Texts; }
    void VisibleControls(std::vector<DriveControl>& controls) override { controls = Controls; }
    // Matches the exact name only and never the label; no match gives an empty optional, which the
    // runner has to turn into its own failure.
    std::optional<DriveRect> FindVisibleObject(std::string_view name) override
    {
        for (const DriveControl& control : Controls)
        {
            if (control.Name == name)
                return control.Screen;
        }
        return std::nullopt;
    }
    void PointerMove(float x, float y) override { Input.push_back(Format("move", x, y)); }
    void PointerDown(float x, float y) override { Input.push_back(Format("down", x, y)); }
    void PointerUp(float x, float y) override { Input.push_back(Format("up", x, y)); }
    void Wheel(float x, float y, float notches) override
    {
        // The cast drops a fraction of a notch, so tests should scroll by whole ones.
        Input.push_back(Format("wheel", x, y) + " " + std::to_string(static_cast<int>(notches)));
    }
    void KeyDown(std::string_view key) override { Input.push_back("keydown " + std::string(key)); }
    void KeyUp(std::string_view key) override { Input.push_back("keyup " + std::string(key)); }
    void TextInput(std::string_view text) override { Input.push_back("text " + std::string(text)); }
    // Fails on each call, which gives the test of a failing shot its reason.
    bool Screenshot(const std::string&, std::string& error) override
    {
        error = "needs a window";
        return false;
    }
    void Quit() override { Quitted = true; }

private:
    // Fractions are cut off, so a point at 5.5 would be recorded as 5. The rectangles used in the
    // tests have whole centres, which keeps the records exact.
    static std::string Format(const char* what, float x, float y)
    {
        return std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
               std::to_string(static_cast<int>(y));
    }
};

// A parsed script with its own screen, clock and runner. The runner's clock reads Now through the
// captured this, so the object must stay where it was built; after a move the runner would read
// the old one.
struct ScriptRun
{
    FakeScreen Screen;
    double Now = 0.0;
    std::unique_ptr<DriveRunner> Runner;

    explicit ScriptRun(const std::string& text)
    {
        std::string error;
        auto script = DriveScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        Runner = std::make_unique<DriveRunner>(std::move(*script), [this] { return Now; });
    }
    // Steps frames of `frameTime` until the runner finishes or `maxFrames` ran; returns frames run.
    int Frames(int maxFrames, double frameTime = 0.1)
    {
        int frames = 0;
        // The clock moves on after each step, so the first step sees the time as it stood before.
        // The frame limit ends the loop for a script that would go on waiting, and a later call
        // carries on from there.
        while (!Runner->Finished() && frames < maxFrames)
        {
            Runner->Step(Screen);
            Now += frameTime;
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST(DriveRunner, TapPressesTheNamedControlElseTheOneWhoseLabelContainsTheText)
{
    // The first control's label contains "Close", yet the control named Close further down the
    // list must be the one tapped: a name wins over an earlier label.
    ScriptRun run("tap Press\ntap Close\n");
    run.Screen.Controls = {{"Other", "Close the dialog", {0, 0, 10, 10}},
                           {"Press", "Press", {100, 200, 40, 20}},
                           {"Close", "x", {300, 300, 20, 20}}};
    run.Frames(20);
    EXPECT_FALSE(run.Runner->Failed()) << run.Runner->Failure();
    // The press lands in the middle of the rectangle: 100 + 40 / 2 = 120 and 200 + 20 / 2 = 210.
    const std::vector<std::string> expected = {"move 120,210", "down 120,210", "up 120,210",
                                               "move 310,310", "down 310,310", "up 310,310"};
    EXPECT_EQ(run.Screen.Input, expected);
    // The script has no quit command, so reaching its end must quit the screen as well.
    EXPECT_TRUE(run.Screen.Quitted);

    // No control has this name, so the label decides, and the middle of the first rectangle is
    // 5,5.
    ScriptRun byLabel("tap \"the dialog\"\n");
    byLabel.Screen.Controls = run.Screen.Controls;
    byLabel.Frames(20);
    ASSERT_FALSE(byLabel.Screen.Input.empty());
    EXPECT_EQ(byLabel.Screen.Input.front(), "move 5,5");
}

TEST(DriveRunner, FailuresNameTheLineAndStopTheRun)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 0\ntap Nowhere\nquit\n", "line 2: tap: no visible control \"Nowhere\""},
        {"expect Hello\n", "line 1: expect: \"Hello\" is not visible"},
        {"until Hello 0.5\n", "line 1: until: \"Hello\" not seen within 0.5 s"},
        {"shot a.png\n", "line 1: shot: needs a window"},
        {"scroll Rows 3\n", "line 1: scroll: no visible object \"Rows\""},
    };
    for (const auto& [script, failure] : cases)
    {
        ScriptRun run(script);
        // 100 frames of 0.1 s make 10 s on the fake clock, well past the half second the until
        // case waits.
        run.Frames(100);
        EXPECT_TRUE(run.Runner->Finished()) << script;
        EXPECT_EQ(run.Runner->Failure(), failure) << script;
        EXPECT_EQ(run.Runner->ExitCode(), 1);
        EXPECT_TRUE(run.Screen.Quitted);
    }
}

TEST(DriveRunner, UntilWaitsForTextOrControlAndWaitsCountUnscaledSeconds)
{
    ScriptRun run("until \"Pressed 3\" 5\nwait 1\nhold Up 0.5\nexpect Rows\n");
    run.Screen.Controls = {{"Rows", "", {0, 0, 100, 100}}};
    // Ten frames are 1 s of the 5 s allowed, and the text is not on the screen yet, so the runner
    // must still be waiting.
    run.Frames(10);
    EXPECT_FALSE(run.Runner->Finished());
    run.Screen.Texts = {{"Counter", "Pressed 3"}};
    const int frames = run.Frames(100);
    EXPECT_FALSE(run.Runner->Failed()) << run.Runner->Failure();
    // 1 s of waiting and 0.5 s of holding at 0.1 s frames, plus the frames that start each command.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 19);
    // Only hold leaves input behind; until, wait and expect must not touch the screen.
    const std::vector<std::string> expected = {"keydown Up", "keyup Up"};
    EXPECT_EQ(run.Screen.Input, expected);
}

TEST(DriveRunner, TypeSendsUtf8InWholeCharacterChunksAndTextsWritesOneALine)
{
    // Mixes characters of one and two bytes, so a cut at a fixed byte count could fall inside one.
    // The \x64 is a plain letter d written as an escape, since a d right after \xB3 would be read
    // as part of that escape.
    const std::string name =
        "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2 Zo\xC3\xAB \xC5\x81\xC3\xB3\x64\xC5\xBA";
    const auto file = std::filesystem::temp_directory_path() / "drive-texts-test.txt";
    // The name is 27 bytes long; doubled it makes 54, more than one chunk may hold.
    ScriptRun run("type \"" + name + name + "\"\ntexts " + file.string() + "\n");
    run.Screen.Texts = {{"Greeting", "Hello,\nworld"}, {"Count", "Pressed 1"}};
    run.Frames(10);
    EXPECT_FALSE(run.Runner->Failed()) << run.Runner->Failure();
    std::string typed;
    for (const std::string& event : run.Screen.Input)
    {
        // The script types and writes a file but does nothing else, so every recorded event has to
        // be text.
        ASSERT_EQ(event.rfind("text ", 0), 0u);
        const std::string chunk = event.substr(5);
        // At most 31 bytes a chunk means the 54 bytes arrive in at least two. The mask below keeps
        // the top two bits, which are 10 for the continuation bytes of UTF-8.
        EXPECT_LE(chunk.size(), 31u);
        // No chunk starts with a continuation byte.
        EXPECT_NE(static_cast<unsigned char>(chunk[0]) & 0xC0, 0x80);
        typed += chunk;
    }
    EXPECT_EQ(typed, name + name);
    std::ifstream in(file);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each text takes one line, name and content parted by a tab, so the line break inside the
    // first text must come out as a blank.
    EXPECT_EQ(all, "Greeting\tHello, world\nCount\tPressed 1\n");
    std::filesystem::remove(file);
}
