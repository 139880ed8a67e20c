/*
 * Follows a player's on-screen button edits from the drag to the layout of a later race. An
 * editing layout gets a handle on its button, pointer events move it, and the settings store the
 * offset and scale under the layout's index and the button's name. Layouts built afterwards with
 * the same index take the edit over, and a reset reaches those already shown. A second group of
 * tests checks the limits and the text form of the edits without any interface.
 */
#include "game/controls/ControlsSettings.h"
#include "game/controls/EditableOnScreenLayout.h"
#include "game/controls/LayoutEditHandle.h"
#include "game/controls/OnScreenLayoutEdits.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/runtime/ui/UiFixture.h"
#include "tests/support/TestPaths.h"

#include <string>
#include <vector>

namespace
{
using UiTest::UiFixture;

class LayoutEditTest : public UiFixture
{
protected:
    LayoutEditTest() { Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json"); }

    // A layout over the screen with one button at screen pixel (1000, 200), as the race builds it.
    EditableOnScreenLayout& BuildLayout(int index, bool editing)
    {
        Runtime::GameObject& root = Box("Layout", 640, 360, 1280, 720);
        auto& layout = root.AddComponent<EditableOnScreenLayout>();
        Runtime::GameObject& button = Box("Accelerate", 1000, 200, 100, 100, &root);
        button.AddComponent<Runtime::UI::Image>();
        if (editing)
            button.AddComponent<LayoutEditHandle>().SetLayout(&layout);
        // Set last, when the button is already a child of the layout. Stored edits are in place
        // once this returns, as the tests read the position without running a frame.
        layout.SetLayoutIndex(index);
        return layout;
    }
    static Runtime::Vector2 PlaceOf(EditableOnScreenLayout& layout)
    {
        // The button is the layout's single child, hence index 0.
        return layout.GetTransform()
            .GetChild(0)
            .GetGameObject()
            .GetComponent<Runtime::UI::RectTransform>()
            ->AnchoredPosition();
    }
    static float ScaleOf(EditableOnScreenLayout& layout)
    {
        return layout.GetTransform().GetChild(0).LocalScale().x;
    }

    TestSupport::TempDir dir;
};
} // namespace

TEST_F(LayoutEditTest, ADraggedButtonIsStoredForItsLayoutAndPlacedThereInTheNextRace)
{
    EditableOnScreenLayout& editor = BuildLayout(1, true);
    // Taken before the drag, as the reference for each later position.
    const Runtime::Vector2 authored = PlaceOf(editor);
    std::vector<std::string> picked;
    auto subscription =
        editor.OnPicked.SubscribeScoped([&](const std::string& name) { picked.push_back(name); });
    Down(1000, 200);
    engine.Step();
    // Four moves of (25, 15) end at (1100, 260), 100 across and 60 up from the start. A step after
    // each one lets the drag be processed bit by bit.
    for (float step = 1; step <= 4; ++step)
    {
        MoveTo(1000 + 25 * step, 200 + 15 * step);
        engine.Step();
    }
    Up(1100, 260);
    engine.Step();
    EXPECT_EQ(picked, std::vector<std::string>{"Accelerate"});
    EXPECT_NEAR(PlaceOf(editor).x - authored.x, 100.0f, 0.01f);
    EXPECT_NEAR(PlaceOf(editor).y - authored.y, 60.0f, 0.01f);

    ControlsSettings& settings = *ControlsSettings::Current();
    EXPECT_NEAR(settings.LayoutEdits().Get(1, "Accelerate").offset.x, 100.0f, 0.01f);
    // Layout 0 has a button of the same name, but an edit belongs to one layout index, so it still
    // reads as the identity.
    EXPECT_EQ(settings.LayoutEdits().Get(0, "Accelerate"), OnScreenLayoutEdits::Edit{});
    editor.Resize("Accelerate", 1.5f);
    EXPECT_FLOAT_EQ(ScaleOf(editor), 1.5f);

    // A race's layout built from the store on a later start.
    Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
    // Built from the file just reopened, so the comparison below sets what was stored against what
    // the first settings hold in memory.
    ControlsSettings reread;
    EXPECT_EQ(reread.LayoutEdits(), settings.LayoutEdits());
    EditableOnScreenLayout& race = BuildLayout(1, false);
    EXPECT_NEAR(PlaceOf(race).x - authored.x, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(ScaleOf(race), 1.5f);
    EditableOnScreenLayout& other = BuildLayout(0, false);
    EXPECT_EQ(PlaceOf(other), authored);

    // Reset puts the shown layouts back at once.
    settings.ResetLayout(1);
    // No frame and no rebuild come between the reset and this check: the layout follows the
    // settings within the call.
    EXPECT_EQ(PlaceOf(race), authored);
    EXPECT_FLOAT_EQ(ScaleOf(race), 1.0f);
}

TEST(OnScreenLayoutEdits, StoredEditsReadBackAndUnusableOnesAreSkipped)
{
    OnScreenLayoutEdits edits;
    edits.Set(0, "Boost", {{-12.5f, 40.0f}, 1.25f});
    // Both values are beyond their limits: the offset is cut to MaxOffset, written as 1920 further
    // down, and the scale from 9 to 2.
    edits.Set(1, "SteerLeft", {{5000.0f, 0.0f}, 9.0f});
    EXPECT_EQ(edits.Get(1, "SteerLeft"),
              (OnScreenLayoutEdits::Edit{{OnScreenLayoutEdits::MaxOffset, 0.0f}, 2.0f}));
    std::vector<std::string> problems;
    EXPECT_EQ(OnScreenLayoutEdits::Parse(edits.Serialize(), problems), edits);
    EXPECT_TRUE(problems.empty());
    // Back at the identity, an entry is dropped.
    edits.Set(0, "Boost", {});
    // The text is the version, then layout/name=x,y,scale for each entry. Boost was set back to no
    // offset and scale 1 and leaves no trace.
    EXPECT_EQ(edits.Serialize(), "1;1/SteerLeft=1920,0,2");

    struct Case
    {
        const char* text;
        size_t kept;
        size_t problems;
    };
    // One malformed part rejects the whole entry: two numbers where three are needed, nan, a
    // negative layout, a space in the name or a letter after a number. Entries beside it are still
    // read, so the last text keeps Brake and reports one problem.
    const Case cases[] = {
        {"1;0/Boost=1,2,1.5;1/Brake=0,0,0.75", 2, 0},
        {"2;0/Boost=1,2,1.5", 0, 1},
        {"1;0/Boost=1,2", 0, 1},
        {"1;0/Boost=nan,2,1", 0, 1},
        {"1;-1/Boost=1,2,1", 0, 1},
        {"1;0/Bo st=1,2,1", 0, 1},
        {"1;0/Boost=1,2,1x;0/Brake=3,4,1", 1, 1},
    };
    for (const Case& c : cases)
    {
        problems.clear();
        const OnScreenLayoutEdits read = OnScreenLayoutEdits::Parse(c.text, problems);
        EXPECT_EQ(problems.size(), c.problems) << c.text;
        // Each comparison adds 1 when that entry differs from the identity. The three lookups
        // cover the layout and name pairs used in the table, so the first text gives 1 + 1 + 0 =
        // 2.
        const size_t kept = (read.Get(0, "Boost") != OnScreenLayoutEdits::Edit{}) +
                            (read.Get(1, "Brake") != OnScreenLayoutEdits::Edit{}) +
                            (read.Get(0, "Brake") != OnScreenLayoutEdits::Edit{});
        EXPECT_EQ(kept, c.kept) << c.text;
    }
}
