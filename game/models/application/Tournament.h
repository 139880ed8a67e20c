#pragma once

#include "runtime/platform/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class UserProfile;

// A tournament as the game uses it. From and To are UTC instants; only the tournament handed to
// TournamentsHttpHandler::CreateTournament carries local wall-clock times, which that call converts.
class Tournament
{
public:
    static constexpr int GlobalID = 1;

    enum class Status
    {
        Waiting = 0,
        Active = 1,
        Expired = 2,
    };

    uint32_t Id = 0;
    std::string Name;
    Runtime::DateTime From;
    Runtime::DateTime To;
    uint32_t RaceCount = 0; // 0 = no limit
    std::shared_ptr<UserProfile> Owner;
    uint32_t TrackId = 0;
    std::string Pwd; // join secret: never logged
    std::string DeepLink;
    bool IsPublic = false;
    uint32_t LapCount = 0; // 0 = the race's own lap count

    bool IsGlobal() const { return Id == GlobalID; }
    // Against the current UTC time; both ends count as active.
    Status GetStatus() const { return GetStatus(Runtime::DateTime::UtcNow()); }
    Status GetStatus(Runtime::DateTime nowUtc) const;
};
} // namespace Montaro::Models::Application
