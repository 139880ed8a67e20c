/*
 * Checks a bounded value that clamps writes between 0 and its maximum and tells listeners about
 * them. One table covers single writes with their stored result and event; a separate test covers
 * construction, lowering the maximum and the empty state.
 */
#include "game/vehicle/nitro/Trait.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct WriteCase
{
    const char* name;
    float max;
    float start;
    float write;
    float stored;
    // Whether the write raises an event. This depends on the value requested, not on whether the
    // stored one changes.
    bool raised;
};

class TraitWrite : public ::testing::TestWithParam<WriteCase>
{
};
} // namespace

TEST_P(TraitWrite, ClampsAndAnnounces)
{
    const WriteCase& c = GetParam();
    Trait trait(c.max, c.start);
    std::vector<TraitValueChangeEventArgs> changes;
    trait.OnValueChanged.Subscribe(
        [&](Trait& sender, const TraitValueChangeEventArgs& args)
        {
            EXPECT_EQ(&sender, &trait);
            EXPECT_EQ(sender.Value(), args.To); // stored before the event
            changes.push_back(args);
        });

    trait.SetValue(c.write);

    EXPECT_EQ(trait.Value(), c.stored);
    // Asserted rather than expected, because the lines below read the first entry and it must
    // exist.
    ASSERT_EQ(changes.size(), c.raised ? 1u : 0u);
    if (c.raised)
    {
        EXPECT_EQ(changes[0].From, c.start);
        EXPECT_EQ(changes[0].To, c.stored);
    }
}

// Writing 100.5 to a full trait differs from the stored 100, so an event goes out with From and To
// both 100. Writing 40 over 40 is silent.
INSTANTIATE_TEST_SUITE_P(Cases, TraitWrite,
                         ::testing::Values(WriteCase{"SameValueIsSilent", 100, 40, 40, 40, false},
                                           WriteCase{"WithinRange", 100, 40, 55.5f, 55.5f, true},
                                           WriteCase{"AboveMaxClamps", 100, 40, 130, 100, true},
                                           WriteCase{"AboveMaxWhileFullStillRaises", 100, 100, 100.5f, 100,
                                                     true},
                                           WriteCase{"BelowZeroClamps", 100, 5, -3, 0, true},
                                           WriteCase{"BelowZeroWhileEmptyStillRaises", 100, 0, -1, 0, true}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(Trait, ConstructorClampsToMaximumAndMaximumIsNotReclamped)
{
    Trait trait(20, 35);
    EXPECT_EQ(trait.Value(), 20);
    EXPECT_EQ(trait.Progress(), 1.0f);

    trait.SetMaxValue(10);
    EXPECT_EQ(trait.Value(), 20); // a smaller maximum leaves the value alone...
    // Progress is value over maximum, 20 / 10, and is not capped at 1.
    EXPECT_EQ(trait.Progress(), 2.0f);
    trait.SetValue(19);
    EXPECT_EQ(trait.Value(), 10); // ...until the next write

    trait.SetValue(0);
    EXPECT_TRUE(trait.IsEmpty());
    // Empty has no tolerance: the smallest amount tried here already counts as fuel.
    trait.SetValue(0.0001f);
    EXPECT_FALSE(trait.IsEmpty());
}
