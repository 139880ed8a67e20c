/*
 * Holds each board's ranking in memory for a limited age, so that many callers share one store
 * read. Two kinds of lock work together: _mutex guards the slot map and the slots' contents and is
 * held briefly, while a slot's Reading is held across the store read so that other readers of that
 * board wait. Reading is taken before _mutex and never while _mutex is held.
 */
#include "server/service/BoardRanks.h"

namespace Montaro::Server
{
size_t BoardRanks::Hash::operator()(const BoardKey& b) const
{
    return static_cast<size_t>((b.TournamentId * 0x9e3779b97f4a7c15ull) ^ (uint64_t{b.TrackId} << 20) ^
                               b.TrackVariantId);
}

bool BoardRanks::Equal::operator()(const BoardKey& a, const BoardKey& b) const
{
    return a.TournamentId == b.TournamentId && a.TrackId == b.TrackId && a.TrackVariantId == b.TrackVariantId;
}

std::shared_ptr<const BoardRanks::Order> BoardRanks::Of(const BoardKey& board)
{
    if (_maxAge.count() <= 0)
        return nullptr;
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard lock(_mutex);
        auto it = _slots.find(board);
        if (it == _slots.end())
        {
            // Full: let every board go; each comes back on its next read.
            if (_slots.size() >= MaxBoards)
                _slots.clear();
            it = _slots.emplace(board, std::make_shared<Slot>()).first;
        }
        // The shared pointer keeps the slot alive for this reader even if another call clears the
        // map meanwhile.
        slot = it->second;
        if (slot->Current && Clock::now() - slot->Made < _maxAge)
            return slot->Current;
        if (slot->TooLarge && Clock::now() - slot->Made < _maxAge)
            return nullptr;
    }
    std::lock_guard reading(slot->Reading);
    uint64_t changes = 0;
    {
        std::lock_guard lock(_mutex);
        if (slot->Current && Clock::now() - slot->Made < _maxAge)
            return slot->Current; // another reader refreshed it meanwhile
        changes = slot->Changes;
    }
    const auto made = Clock::now();
    // One row more than the limit is asked for: 200001 rows back mean the board is too large,
    // 200000 are still kept.
    auto rows = _store.RankOf(board, MaxRows + 1);
    std::shared_ptr<Order> order;
    if (rows.size() <= MaxRows)
    {
        order = std::make_shared<Order>();
        order->Rows = std::move(rows);
        order->RowOfUser.reserve(order->Rows.size());
        for (size_t i = 0; i < order->Rows.size(); ++i)
            order->RowOfUser.emplace(order->Rows[i].UserId, i);
    }
    std::lock_guard lock(_mutex);
    if (slot->Changes == changes)
    {
        // Kept only when no run of this process landed on the board while it was read.
        slot->Current = order;
        slot->TooLarge = !order;
        slot->Made = made;
    }
    return order;
}

void BoardRanks::Forget(const BoardKey& board)
{
    std::lock_guard lock(_mutex);
    const auto it = _slots.find(board);
    if (it == _slots.end())
        return;
    // A read in progress compares this count with the one it noted and then does not keep its
    // order.
    ++it->second->Changes;
    it->second->Current.reset();
    it->second->TooLarge = false;
}
} // namespace Montaro::Server
