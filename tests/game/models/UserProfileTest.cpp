/*
 * Checks that an application profile built from a server record takes over the username and the
 * decoded avatar, but leaves its own Id at 0.
 */
#include "game/models/application/UserProfile.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/dto/UserProfile.h"

#include <gtest/gtest.h>

using Montaro::Models::Application::UserProfile;

TEST(UserProfile, FromTheServerRecordTakesNameAndAvatarNotId)
{
    Montaro::Models::DTO::UserProfile record;
    record.Id = 77;
    record.Username = "Ada";
    // The five numbers must come back through the accessors below in this same order, starting
    // with 42 as Number.
    record.Avatar = AvatarHelper::Encode({42, 3, 2, 5, 6});
    UserProfile profile(record);
    EXPECT_EQ(profile.Id, 0u);
    EXPECT_EQ(profile.Username(), "Ada");
    EXPECT_EQ(profile.Avatar->Number(), 42);
    EXPECT_EQ(profile.Avatar->BackgroundID(), 3);
    EXPECT_EQ(profile.Avatar->FontID(), 2);
    EXPECT_EQ(profile.Avatar->FontColorID(), 5);
    EXPECT_EQ(profile.Avatar->OutlineColorID(), 6);
}
