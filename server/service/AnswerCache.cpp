/*
 * Serves repeated board reads from memory for a limited age. Answer looks the key up under the
 * mutex, releases it while make runs, then takes it again to keep the result; two callers missing
 * the same key at once both run make. Forget drops a board's entries and raises _changes, which
 * tells an Answer in progress that its result may predate the new run.
 */
#include "server/service/AnswerCache.h"

namespace Montaro::Server
{
size_t AnswerCache::Hash::operator()(const Key& k) const
{
    uint64_t h = static_cast<uint64_t>(k.What);
    for (const uint64_t v : {k.Board.TournamentId, uint64_t{k.Board.TrackId},
                             uint64_t{k.Board.TrackVariantId}, k.Caller, k.Count})
        h = (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

std::string AnswerCache::Answer(const Key& key, const std::function<std::string()>& make)
{
    // With caching off, make runs each time and no lock is taken.
    if (_maxAge.count() <= 0 || _capacity == 0)
        return make();
    uint64_t changes = 0;
    {
        std::lock_guard lock(_mutex);
        const auto it = _entries.find(key);
        if (it != _entries.end() && Clock::now() - it->second.Made < _maxAge)
            return *it->second.Body;
        changes = _changes;
    }
    // The age counts from before the read, so no answer is older than MaxAge when it is given.
    const auto made = Clock::now();
    auto body = std::make_shared<const std::string>(make());
    std::lock_guard lock(_mutex);
    // _changes counts for the whole cache, so a Forget on another board also keeps this answer
    // out; the caller still gets it.
    if (_changes != changes)
        return *body;
    if (_entries.size() >= _capacity)
    {
        std::erase_if(_entries, [&](const auto& e) { return made - e.second.Made >= _maxAge; });
        if (_entries.size() >= _capacity)
            _entries.clear();
    }
    _entries[key] = Entry{body, made};
    return *body;
}

void AnswerCache::Forget(const BoardKey& board)
{
    std::lock_guard lock(_mutex);
    ++_changes;
    std::erase_if(_entries,
                  [&](const auto& e)
                  {
                      const BoardKey& b = e.first.Board;
                      return b.TournamentId == board.TournamentId && b.TrackId == board.TrackId &&
                             b.TrackVariantId == board.TrackVariantId;
                  });
}
} // namespace Montaro::Server
