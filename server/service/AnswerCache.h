#pragma once

#include "server/store/StoreRecords.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Montaro::Server
{
// Recent answers to board reads (top lists, sparring ghosts), keyed by everything the answer depends
// on. This process forgets a board's answers the moment it stores a run there; runs stored by
// other processes on the same database show within MaxAge. Bounded in size: when full, the old
// answers go first, then all.
class AnswerCache
{
public:
    enum class Kind : uint8_t
    {
        Top,
        TopWithGhosts,
        Sparring,
    };

    struct Key
    {
        Kind What = Kind::Top;
        BoardKey Board;
        uint64_t Caller = 0; // for answers that depend on who asks; 0 otherwise
        uint64_t Count = 0;
        bool operator==(const Key& o) const
        {
            return What == o.What && Board.TournamentId == o.Board.TournamentId &&
                   Board.TrackId == o.Board.TrackId && Board.TrackVariantId == o.Board.TrackVariantId &&
                   Caller == o.Caller && Count == o.Count;
        }
    };

    using Clock = std::chrono::steady_clock;

    // maxAge 0 keeps nothing.
    AnswerCache(std::chrono::milliseconds maxAge, size_t capacity) : _maxAge(maxAge), _capacity(capacity) {}

    // The cached answer, or the one `make` gives (kept unless the board changed meanwhile).
    std::string Answer(const Key& key, const std::function<std::string()>& make);
    // After this process stored a run on the board.
    void Forget(const BoardKey& board);

private:
    struct Hash
    {
        size_t operator()(const Key& k) const;
    };
    struct Entry
    {
        std::shared_ptr<const std::string> Body;
        Clock::time_point Made;
    };

    const std::chrono::milliseconds _maxAge;
    const size_t _capacity;
    std::mutex _mutex;
    std::unordered_map<Key, Entry, Hash> _entries;
    uint64_t _changes = 0; // counts Forget calls, so an answer read across one is not kept
};
} // namespace Montaro::Server
