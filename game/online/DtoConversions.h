#pragma once

#include "game/models/application/LeaderboardEntry.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/Tournament.h"
#include "game/models/dto/LeaderboardEntry.h"
#include "game/models/dto/RecordedTrack.h"
#include "game/models/dto/Tournament.h"
#include "game/models/dto/TournamentCreate.h"
#include "game/models/dto/UserProfile.h"

#include <memory>
#include <optional>

// Server records to the models the game uses, and back for what the game sends.
namespace WebApi::Conversions
{
namespace App = Montaro::Models::Application;
namespace DTO = Montaro::Models::DTO;

// Id, name and the decoded avatar; "created" is dropped.
std::shared_ptr<App::UserProfile> ToUserProfile(const DTO::UserProfile& user);
// Name and avatar only: the Id stays 0 (how tournament owners are shown).
std::shared_ptr<App::UserProfile> ToOwnerProfile(const DTO::UserProfile& user);
std::shared_ptr<App::RecordedTrack> ToRecordedTrack(const DTO::RecordedTrack& track);
// Milliseconds to seconds.
std::shared_ptr<App::LeaderboardEntry> ToLeaderboardEntry(const DTO::LeaderboardEntry& entry);
// Every member copied; the Id keeps its low 32 bits.
std::shared_ptr<App::Tournament> ToTournament(const DTO::Tournament& tournament);

// From and To of the application record are local wall-clock times here and are sent as UTC.
DTO::TournamentCreate ToTournamentCreate(const App::Tournament& tournament);
// The UTC instant of a local wall-clock time in the device's time zone.
Runtime::DateTime LocalToUtc(Runtime::DateTime localWallClock);
} // namespace WebApi::Conversions
