/*
 * Exercises ControlBindings as a plain value, with no engine or devices: its defaults, the
 * controls a slot accepts, its conflicts and its stored text. Tests start from Defaults(), change
 * slots through Set, whose result says whether the control was accepted, and look at the outcome
 * through Get or ConflictsOf. Stored text goes through Parse, which hands back usable bindings and
 * adds what it could not use to the caller's list of problems.
 */
#include "game/controls/ControlBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using A = ControlAction;
using S = ControlSlot;
} // namespace

TEST(ControlBindings, DefaultsAreTheCarsDescriptionPlusThePauseWithoutConflicts)
{
    const ControlBindings d = ControlBindings::Defaults();
    EXPECT_EQ(d.Path(A::Accelerate, S::Key), "<Keyboard>/upArrow");
    EXPECT_EQ(d.Path(A::Accelerate, S::AltKey), "<Keyboard>/w");
    // An unbound slot has an empty path and not a bare device prefix.
    EXPECT_EQ(d.Path(A::Accelerate, S::Pad), "");
    EXPECT_EQ(d.Path(A::SteerLeft, S::Pad), "<Gamepad>/leftStick/left");
    EXPECT_EQ(d.Path(A::Boost, S::Pad), "<Gamepad>/rightTrigger");
    EXPECT_EQ(d.Path(A::Pause, S::Key), "<Keyboard>/p");
    EXPECT_EQ(d.Path(A::Pause, S::Pad), "<Gamepad>/start");
    for (ControlAction action : AllControlActions)
        for (ControlSlot slot : AllControlSlots)
            EXPECT_FALSE(d.HasConflict(action, slot))
                << ControlActionId(action) << "." << ControlSlotId(slot);
}

TEST(ControlBindings, OnlyButtonsOfTheSlotsDeviceCanBeBound)
{
    struct Case
    {
        ControlSlot slot;
        const char* control;
        bool accepted;
    };
    // The table below keeps only a pointer to these characters, so the string has to live until
    // the loop is done.
    const std::string tooLong(40, 'a');
    const Case cases[] = {
        {S::Key, "k", true},          {S::Key, "leftShift", true},
        {S::Key, "", true},           {S::Key, "buttonSouth", false},
        {S::Key, "nosuchkey", false}, {S::Pad, "buttonNorth", true},
        {S::Pad, "dpad/left", true},  {S::Pad, "leftStick/x", false},
        {S::Pad, "w", false},         {S::AltKey, tooLong.c_str(), false},
    };
    for (const Case& c : cases)
    {
        ControlBindings b = ControlBindings::Defaults();
        // A refused control must also leave the slot as it was. leftStick/x is refused because it
        // is an axis, whereas a single direction such as dpad/left works as a button.
        EXPECT_EQ(b.Set(A::Boost, c.slot, c.control), c.accepted) << c.control;
        EXPECT_EQ(b.Get(A::Boost, c.slot),
                  c.accepted ? std::string(c.control) : ControlBindings::Defaults().Get(A::Boost, c.slot))
            << c.control;
    }
}

TEST(ControlBindings, AControlOnTwoActionsMarksBothAndTakesItFromNeither)
{
    ControlBindings b = ControlBindings::Defaults();
    // Case does not matter when controls are compared, so this clashes with the upArrow that
    // Accelerate holds by default.
    ASSERT_TRUE(b.Set(A::Boost, S::AltKey, "UPARROW"));
    EXPECT_EQ(b.Get(A::Accelerate, S::Key), "upArrow");
    EXPECT_EQ(b.ConflictsOf(A::Boost, S::AltKey),
              (std::vector<ControlBindings::Binding>{{A::Accelerate, S::Key}}));
    EXPECT_EQ(b.ConflictsOf(A::Accelerate, S::Key),
              (std::vector<ControlBindings::Binding>{{A::Boost, S::AltKey}}));
    // Conflicts belong to single slots: the action's other key stays unmarked.
    EXPECT_FALSE(b.HasConflict(A::Accelerate, S::AltKey));

    // The same key twice on one action is no conflict; an unbound slot never is.
    ASSERT_TRUE(b.Set(A::Brake, S::AltKey, "downArrow"));
    EXPECT_FALSE(b.HasConflict(A::Brake, S::AltKey));
    ASSERT_TRUE(b.Set(A::Pause, S::AltKey, ""));
    ASSERT_TRUE(b.Set(A::Boost, S::AltKey, ""));
    // Both alternate slots are empty here, and two equal empty strings must not count as a shared
    // control.
    EXPECT_FALSE(b.HasConflict(A::Pause, S::AltKey));

    // Pads conflict among themselves only.
    ASSERT_TRUE(b.Set(A::Accelerate, S::Pad, "rightTrigger"));
    EXPECT_EQ(b.ConflictsOf(A::Accelerate, S::Pad),
              (std::vector<ControlBindings::Binding>{{A::Boost, S::Pad}}));
}

TEST(ControlBindings, SerializedBindingsReadBackTheSame)
{
    ControlBindings b = ControlBindings::Defaults();
    ASSERT_TRUE(b.Set(A::Accelerate, S::Key, "k"));
    ASSERT_TRUE(b.Set(A::SteerLeft, S::Pad, "dpad/left"));
    // An emptied slot has to be written out as well, or reading it back would restore the default.
    ASSERT_TRUE(b.Set(A::Brake, S::AltKey, ""));
    std::vector<std::string> problems;
    EXPECT_EQ(ControlBindings::Parse(b.Serialize(), problems), b);
    EXPECT_TRUE(problems.empty());
}

TEST(ControlBindings, UnusableStoredEntriesKeepTheirDefaultsAndAreReported)
{
    struct Case
    {
        const char* text;
        size_t problems;
        // What Accelerate.Key reads afterwards.
        const char* accelerate;
    };
    // The first field is the format version: 1 alone is valid, while 2 or an empty text costs one
    // problem and leaves the defaults. In the fifth text the entry without an equals sign, the
    // unknown action Jump and the unknown slot Thumb count one problem each, and the good entry
    // before them still holds. When a slot appears twice the last entry wins without a problem, so
    // k then j gives j.
    const Case cases[] = {
        {"1;Accelerate.Key=k", 0, "k"},
        {"1", 0, "upArrow"},
        {"2;Accelerate.Key=k", 1, "upArrow"},
        {"", 1, "upArrow"},
        {"1;Accelerate.Key=k;garbage;Jump.Key=j;Boost.Thumb=x", 3, "k"},
        {"1;Accelerate.Key=leftStick/x", 1, "upArrow"},
        {"1;Accelerate.Key=k;Accelerate.Key=j", 0, "j"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> problems;
        const ControlBindings b = ControlBindings::Parse(c.text, problems);
        EXPECT_EQ(problems.size(), c.problems) << c.text;
        EXPECT_EQ(b.Get(A::Accelerate, S::Key), c.accelerate) << c.text;
        // No text mentions the brake, so its default must survive every case.
        EXPECT_EQ(b.Get(A::Brake, S::Key), "downArrow") << c.text;
    }
}
