/*
 * Checks how a tournament's start and end decide its status at a given or the current instant, and
 * which Id makes it global.
 */
#include "game/models/application/Tournament.h"

#include <gtest/gtest.h>

#include <utility>

using Montaro::Models::Application::Tournament;

TEST(Tournament, StatusEdgesAreInclusiveAndCompareUtcInstants)
{
    const auto now = Runtime::DateTime::UtcNow();
    Tournament t;
    t.From = now.AddSeconds(1);
    t.To = now.AddSeconds(3600);
    EXPECT_EQ(t.GetStatus(now), Tournament::Status::Waiting);
    EXPECT_EQ(t.GetStatus(), Tournament::Status::Waiting);
    t.From = now.AddSeconds(-3600);
    t.To = now.AddSeconds(-1);
    EXPECT_EQ(t.GetStatus(now), Tournament::Status::Expired);
    EXPECT_EQ(t.GetStatus(), Tournament::Status::Expired);
    t.To = now.AddSeconds(3600);
    EXPECT_EQ(t.GetStatus(), Tournament::Status::Active);
    // With both ends equal to now, Active requires both edges to be inclusive. The instant is
    // passed in, because a fresh clock reading could already be later.
    t.From = now;
    t.To = now;
    EXPECT_EQ(t.GetStatus(now), Tournament::Status::Active);
    // Pins the numeric values, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(Tournament::Status::Waiting), 0);
    EXPECT_EQ(static_cast<int>(Tournament::Status::Expired), 2);
}

TEST(Tournament, IsGlobalForIdOneOnly)
{
    for (const auto& [id, global] : {std::pair{1u, true}, std::pair{0u, false}, std::pair{2u, false}})
    {
        Tournament t;
        t.Id = id;
        EXPECT_EQ(t.IsGlobal(), global) << id;
    }
}
