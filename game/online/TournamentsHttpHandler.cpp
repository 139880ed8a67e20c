/*
 * Reads tournaments from the server, one or many, and creates new ones. Replies arrive as DTOs and
 * are converted to application tournaments before the caller's callback sees them; creating goes
 * the other way, from the model to a JSON body. GetOne serves both single lookups, by id and by
 * secret. Failed reads go through Detail::Quiet, while a failed creation is logged here before the
 * caller is told.
 */
#include "game/online/TournamentsHttpHandler.h"

#include "game/models/dto/Tournament.h"
#include "game/online/DtoConversions.h"
#include "game/online/UrlEncoding.h"
#include "game/online/WebApiFailure.h"
#include "runtime/core/Log.h"

namespace DTO = Montaro::Models::DTO;
using UrlEncoding::EscapeDataString;

namespace WebApi
{
namespace
{
// Takes a finished path, so callers must have escaped their query values already. onSuccess moves
// into the lambda and stays alive until the reply; an empty one is allowed and skips the
// conversion too.
HttpHandler::RequestHandle GetOne(const std::string& path,
                                  std::function<void(TournamentsHttpHandler::TournamentPtr)> onSuccess,
                                  std::function<void()> onFailed)
{
    return HttpHandler::Get<DTO::Tournament>(
        HttpHandler::GetServerUrl(path),
        std::function<void(DTO::Tournament)>(
            [onSuccess = std::move(onSuccess)](DTO::Tournament tournament)
            {
                if (onSuccess)
                    onSuccess(Conversions::ToTournament(tournament));
            }),
        Detail::Quiet(std::move(onFailed)));
}
} // namespace

HttpHandler::RequestHandle TournamentsHttpHandler::GetTournament(uint64_t id,
                                                                 std::function<void(TournamentPtr)> onSuccess,
                                                                 FailedCallback onFailed)
{
    return GetOne("Tournament/GetTournament?id=" + EscapeDataString(std::to_string(id)), std::move(onSuccess),
                  std::move(onFailed));
}

// The secret is free text, so it must be escaped: a raw "a&b" would end the parameter after "a"
// and start another one.
HttpHandler::RequestHandle TournamentsHttpHandler::GetTournamentWithSecret(
    const std::string& secret, std::function<void(TournamentPtr)> onSuccess, FailedCallback onFailed)
{
    return GetOne("Tournament/GetTournamentWithSecret?secret=" + EscapeDataString(secret),
                  std::move(onSuccess), std::move(onFailed));
}

HttpHandler::RequestHandle
TournamentsHttpHandler::GetPublicTournaments(std::function<void(std::vector<TournamentPtr>)> onSuccess,
                                             FailedCallback onFailed)
{
    return HttpHandler::Get<std::vector<DTO::Tournament>>(
        HttpHandler::GetServerUrl("Tournament/GetPublicTournaments"),
        std::function<void(std::vector<DTO::Tournament>)>(
            [onSuccess = std::move(onSuccess)](std::vector<DTO::Tournament> tournaments)
            {
                // Rows keep the order of the reply, and an empty reply gives an empty list rather
                // than a failure.
                std::vector<TournamentPtr> result;
                result.reserve(tournaments.size());
                for (const DTO::Tournament& tournament : tournaments)
                    result.push_back(Conversions::ToTournament(tournament));
                if (onSuccess)
                    onSuccess(std::move(result));
            }),
        Detail::Quiet(std::move(onFailed)));
}

// The tournament is converted to JSON before the request is made, so the reference is not kept and
// the caller may change or drop the object afterwards. On success the reply text is passed on as
// the secret.
HttpHandler::RequestHandle
TournamentsHttpHandler::CreateTournament(const Montaro::Models::Application::Tournament& tournament,
                                         std::function<void(const std::string&)> onSuccess,
                                         FailedCallback onFailed)
{
    return HttpHandler::PostJson<std::string>(
        HttpHandler::GetServerUrl("Tournament/CreateTournament"),
        DTO::OrderedJson(Conversions::ToTournamentCreate(tournament)),
        std::function<void(std::string)>(
            [onSuccess = std::move(onSuccess)](std::string secret)
            {
                if (onSuccess)
                    onSuccess(secret);
            }),
        [onFailed = std::move(onFailed)](int code, const std::string& message)
        {
            // The status code and message end in the log; onFailed takes no arguments, so the
            // caller learns only that creation failed.
            Runtime::Log::Error("Cannot create tournament with error: " + std::to_string(code) + "; " +
                                message);
            if (onFailed)
                onFailed();
        });
}
} // namespace WebApi
