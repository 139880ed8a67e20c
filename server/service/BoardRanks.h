#pragma once

#include "server/store/IStore.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Montaro::Server
{
// Each board's order (user, best time, run) read whole at most once a second, so choosing a caller's
// sparring neighbours costs no database walk: only the chosen runs are read, by their keys. This
// process drops a board's order the moment it stores a run there; runs stored by other processes
// show within MaxAge. Boards above MaxRows are not kept (their callers take the database's way), and
// at most MaxBoards orders are held.
class BoardRanks
{
public:
    static constexpr size_t MaxRows = 200000;
    static constexpr size_t MaxBoards = 64;

    struct Order
    {
        std::vector<RankEntry> Rows;                    // fastest first, ties by the earlier run
        std::unordered_map<uint64_t, size_t> RowOfUser; // user ID -> index in Rows
    };

    BoardRanks(IStore& store, std::chrono::milliseconds maxAge) : _store(store), _maxAge(maxAge) {}

    // The board's order, or none when it is not kept (too large, or MaxAge 0).
    std::shared_ptr<const Order> Of(const BoardKey& board);
    void Forget(const BoardKey& board);

private:
    using Clock = std::chrono::steady_clock;
    struct Slot
    {
        std::mutex Reading; // one reader refreshes a board at a time; the others wait for its order
        std::shared_ptr<const Order> Current;
        Clock::time_point Made;
        uint64_t Changes = 0;
        bool TooLarge = false;
    };
    struct Hash
    {
        size_t operator()(const BoardKey& b) const;
    };
    struct Equal
    {
        bool operator()(const BoardKey& a, const BoardKey& b) const;
    };

    IStore& _store;
    const std::chrono::milliseconds _maxAge;
    std::mutex _mutex;
    std::unordered_map<BoardKey, std::shared_ptr<Slot>, Hash, Equal> _slots;
};
} // namespace Montaro::Server
