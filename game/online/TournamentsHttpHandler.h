#pragma once

#include "game/online/HttpHandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
class Tournament;
}

namespace WebApi
{
// Tournaments: by id, by join secret, the public list, and creating one.
class TournamentsHttpHandler
{
public:
    using TournamentPtr = std::shared_ptr<Montaro::Models::Application::Tournament>;
    using FailedCallback = std::function<void()>;

    static HttpHandler::RequestHandle GetTournament(uint64_t id, std::function<void(TournamentPtr)> onSuccess,
                                                    FailedCallback onFailed);
    static HttpHandler::RequestHandle GetTournamentWithSecret(const std::string& secret,
                                                              std::function<void(TournamentPtr)> onSuccess,
                                                              FailedCallback onFailed);
    static HttpHandler::RequestHandle
    GetPublicTournaments(std::function<void(std::vector<TournamentPtr>)> onSuccess, FailedCallback onFailed);
    // tournament.From and To are local wall-clock times; the server gets them in UTC. Success gives the
    // new tournament's join secret.
    static HttpHandler::RequestHandle
    CreateTournament(const Montaro::Models::Application::Tournament& tournament,
                     std::function<void(const std::string&)> onSuccess, FailedCallback onFailed);
};
} // namespace WebApi
