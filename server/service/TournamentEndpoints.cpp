/*
 * Creates tournaments, shows them by id or by join secret, and lists the public ones. Create
 * checks every field before Insert draws a secret and stores the record; GetWithSecret later turns
 * that secret into membership, which MayShowSecret then honours in Get. Replies that describe a
 * tournament go through WireRecords::ToWire, whose flag decides whether the secret is included.
 * The handlers dereference request.UserId, so the caller must be signed in before they run.
 */
#include "server/service/TournamentEndpoints.h"

#include "game/models/dto/TournamentCreate.h"
#include "runtime/platform/DisplayName.h"
#include "server/auth/JoinSecret.h"
#include "server/service/WireRecords.h"

namespace Montaro::Server
{
namespace DTO = Montaro::Models::DTO;

TournamentRecord TournamentEndpoints::Insert(IStore& store, TournamentRecord tournament)
{
    // 49 bits of secret make a collision rare; a few fresh draws make it impossible in practice.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        tournament.Secret = JoinSecret::Generate();
        // An empty result is taken as a secret already in use and leads to another draw. After
        // eight such results the call fails as a store error.
        if (auto created = store.CreateTournament(tournament))
            return *created;
    }
    throw StoreError("could not draw an unused join secret");
}

bool TournamentEndpoints::MayShowSecret(const TournamentRecord& t, uint64_t userId)
{
    // The owner is recognised from the record itself, which saves the membership query. A
    // tournament may have no owner, hence the test before reading the id.
    if (t.Owner && t.Owner->Id == userId)
        return true;
    return _context.Store.IsMember(t.Id, userId);
}

ApiResponse TournamentEndpoints::Create(const ApiRequest& request)
{
    auto parsed = DTO::Json::Deserialize<DTO::TournamentCreate>(request.Body);
    if (!parsed)
        throw ApiRefusal(400, "the body is not a TournamentCreate");
    const auto& create = parsed.Value();
    const auto name = Runtime::DisplayName::Clean(create.Name, MaxNameCodePoints);
    if (!name)
        throw ApiRefusal(400, "the name must be 1 to 40 characters of UTF-8 text");
    const int64_t from = create.From.UnixMilliseconds();
    const int64_t to = create.To.UnixMilliseconds();
    const int64_t now = ServerContext::NowMs();
    // Comes before the length test, which would let a negative length through.
    if (from >= to)
        throw ApiRefusal(400, "From must be before To");
    if (to - from > MaxDurationMs)
        throw ApiRefusal(400, "a tournament lasts at most 366 days");
    // Only the end must lie ahead, so a tournament may start in the past and be running as soon as
    // it is made.
    if (to <= now)
        throw ApiRefusal(400, "the tournament would already be over");
    // The start may be at most 366 days away; with the length limit above, the end is at most 732
    // days from now.
    if (from > now + MaxDurationMs)
        throw ApiRefusal(400, "the tournament starts too far ahead");
    if (create.RaceCount > MaxRaceCount)
        throw ApiRefusal(400, "RaceCount is at most 1000");
    if (create.LapCount > MaxLapCount)
        throw ApiRefusal(400, "LapCount is at most 50");
    if (!_context.Tracks.Contains(create.TrackId))
        throw ApiRefusal(400, "unknown track");
    // A caller's id can name a user the store does not have; that is answered as a failed sign-in,
    // not as a bad body.
    auto owner = _context.Store.FindUser(*request.UserId);
    if (!owner)
        throw ApiRefusal(401, "unknown user");

    TournamentRecord t;
    t.Name = *name;
    t.FromMs = from;
    t.ToMs = to;
    t.RaceCount = create.RaceCount;
    t.Owner = *owner;
    t.TrackId = create.TrackId;
    // Tournaments made through this endpoint are private, so the secret in the reply is what lets
    // others in.
    t.IsPublic = false;
    t.LapCount = create.LapCount;
    t.CreatedMs = now;
    const auto created = Insert(_context.Store, t);
    return ApiResponse::Json(DTO::Json::Write(DTO::OrderedJson(created.Secret)));
}

ApiResponse TournamentEndpoints::Get(const ApiRequest& request)
{
    const uint64_t id = Query::RequiredNumber(request, "id", UINT64_MAX);
    const auto t = _context.Store.FindTournament(id);
    // A private tournament the caller has no part in is answered as if it did not exist.
    const bool insider = t && MayShowSecret(*t, *request.UserId);
    // Both cases give the same 404, so an outsider cannot tell that a private id exists. A public
    // tournament is shown to outsiders too, but with insider false and therefore without its
    // secret.
    if (!t || (!t->IsPublic && !insider))
        throw ApiRefusal(404, "no such tournament");
    return ApiResponse::Json(
        DTO::Json::Serialize(WireRecords::ToWire(*t, insider, _context.Settings.DeepLinkBase)));
}

ApiResponse TournamentEndpoints::GetWithSecret(const ApiRequest& request)
{
    const auto now = RateLimiter::Clock::now();
    const std::string userKey = std::to_string(*request.UserId);
    const std::string& addressKey = request.RemoteAddress;
    // Tested before the lookup, so a blocked caller is refused even with the right secret. Either
    // key is enough to block: changing the account does not clear the address, nor the other way
    // round.
    if (_context.SecretGuessesByUser.IsBlocked(userKey, now) ||
        _context.SecretGuessesByAddress.IsBlocked(addressKey, now))
        throw ApiRefusal(429, "too many wrong secrets; try again later");

    const std::string secret = JoinSecret::Normalize(Query::RequiredText(request, "secret"));
    // Text that normalises to nothing skips the store but still counts as a wrong guess below.
    const auto t = secret.empty() ? std::nullopt : _context.Store.FindTournamentBySecret(secret);
    if (!t)
    {
        _context.SecretGuessesByUser.RecordFailure(userKey, now);
        _context.SecretGuessesByAddress.RecordFailure(addressKey, now);
        throw ApiRefusal(404, "no tournament has this secret");
    }
    // The owner is not joined as a member, since MayShowSecret already recognises it by the Owner
    // field.
    if (!t->Owner || t->Owner->Id != *request.UserId)
        _context.Store.JoinTournament(t->Id, *request.UserId, ServerContext::NowMs());
    return ApiResponse::Json(
        DTO::Json::Serialize(WireRecords::ToWire(*t, true, _context.Settings.DeepLinkBase)));
}

ApiResponse TournamentEndpoints::ListPublic(const ApiRequest& request)
{
    // The cutoff handed to the store lies seven days before now, and at most 100 tournaments are
    // asked for.
    const auto list =
        _context.Store.ListPublicTournaments(ServerContext::NowMs() - PublicListGraceMs, MaxPublicListed);
    DTO::OrderedJson array = DTO::OrderedJson::array();
    for (const auto& t : list)
    {
        // Only ownership is tested here, which avoids a membership query for each row. A member
        // who is not the owner therefore sees the secret through Get but not in this list.
        const bool owner = t.Owner && t.Owner->Id == *request.UserId;
        array.push_back(DTO::OrderedJson(WireRecords::ToWire(t, owner, _context.Settings.DeepLinkBase)));
    }
    return ApiResponse::Json(DTO::Json::Write(array));
}
} // namespace Montaro::Server
