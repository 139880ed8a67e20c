/*
 * Pairs a racer's profile with a race time; User starts as a default profile, not null.
 */
#pragma once

#include "game/models/application/UserProfile.h"

#include <memory>

namespace Montaro::Models::Application
{
struct LeaderboardEntry
{
    std::shared_ptr<UserProfile> User = std::make_shared<UserProfile>();
    float RaceTime = 0.0f; // seconds
};
} // namespace Montaro::Models::Application
