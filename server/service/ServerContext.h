/*
 * Gathers the store, track catalogue, token signer, settings, rate limiters and caches in one
 * object that endpoint classes hold by reference. The store and the settings are themselves
 * references and must outlive it, while Courses is an optional pointer it does not own. Limits and
 * cache ages are taken from the settings once, at construction.
 */
#pragma once

#include "server/auth/JwtSigner.h"
#include "server/auth/RateLimiter.h"
#include "server/config/ServerSettings.h"
#include "server/content/RaceCourses.h"
#include "server/content/TrackCatalog.h"
#include "server/http/Metrics.h"
#include "server/service/AnswerCache.h"
#include "server/service/BoardRanks.h"
#include "server/store/IStore.h"

#include <chrono>

namespace Montaro::Server
{
// What every endpoint works with. Owned by the server; endpoints only borrow it.
struct ServerContext
{
    // The two limiters have their own failure limits but share one window, and the answer cache
    // and the board ranks share one age.
    ServerContext(IStore& store, TrackCatalog tracks, JwtSigner tokens, const ServerSettings& settings)
        : Store(store), Tracks(std::move(tracks)), Tokens(std::move(tokens)), Settings(settings),
          SecretGuessesByUser(static_cast<size_t>(settings.SecretFailuresPerUser),
                              settings.SecretFailureWindow),
          SecretGuessesByAddress(static_cast<size_t>(settings.SecretFailuresPerAddress),
                                 settings.SecretFailureWindow),
          Answers(settings.AnswerCacheAge, AnswerCacheCapacity), Ranks(store, settings.AnswerCacheAge)
    {
    }

    IStore& Store;
    TrackCatalog Tracks;
    // Test for null before use.
    const RaceCourses* Courses = nullptr; // none when runs are not checked against their courses
    JwtSigner Tokens;
    const ServerSettings& Settings;
    Metrics Stats;
    RateLimiter SecretGuessesByUser;
    RateLimiter SecretGuessesByAddress;
    static constexpr size_t AnswerCacheCapacity = 4096;
    AnswerCache Answers;
    BoardRanks Ranks;

    static int64_t NowMs()
    {
        // Wall-clock milliseconds since the Unix epoch, so the result can be compared with
        // tournament times such as FromMs and ToMs. The system clock may be set back or forward,
        // so do not measure short intervals with it.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};
} // namespace Montaro::Server
