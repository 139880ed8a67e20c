#pragma once

#include "game/online/HttpHandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Montaro::Models::Application
{
struct LeaderboardEntry;
}

namespace WebApi
{
// Best times. Failures reach the caller's callback only.
class LeaderboardsHttpHandler
{
public:
    using Entries = std::vector<std::shared_ptr<Montaro::Models::Application::LeaderboardEntry>>;

    static HttpHandler::RequestHandle GetLeaderboard(int track, int trackVariant,
                                                     std::function<void(Entries)> onSuccess,
                                                     std::function<void()> onFailed);
    static HttpHandler::RequestHandle GetTopRacesForTournament(uint32_t tournamentId, int trackId, int count,
                                                               std::function<void(Entries)> onSuccess,
                                                               std::function<void()> onFailed);

    // A row with its place on the board (1 = fastest).
    struct PlacedEntry
    {
        uint64_t Place = 0;
        std::shared_ptr<Montaro::Models::Application::LeaderboardEntry> Entry;
    };
    using PlacedEntries = std::vector<PlacedEntry>;
    // The signed-in player's row and up to `count` rows on each side, fastest first; empty when the
    // player has no run on the board.
    static HttpHandler::RequestHandle GetPlaceForTournament(uint32_t tournamentId, int trackId, int count,
                                                            std::function<void(PlacedEntries)> onSuccess,
                                                            std::function<void()> onFailed);
};
} // namespace WebApi
