/*
 * Picks the runs nearest in time to the caller's own on a board, or the top ones when the caller
 * has none. Choose has two routes to the same choice: with a kept order, ChooseUsers picks user
 * ids in memory and only those runs are read; otherwise the store returns neighbour lists that are
 * merged here. Picking goes nearest first, so the merged and kept-order results are sorted by time
 * at the end.
 */
#include "server/service/SparringSelector.h"

#include <algorithm>

namespace Montaro::Server::SparringSelector
{
namespace
{
// The run id settles equal times, which gives the sort one definite order.
bool Faster(const RankedRun& a, const RankedRun& b)
{
    return a.RaceTimeMs != b.RaceTimeMs ? a.RaceTimeMs < b.RaceTimeMs : a.RunId < b.RunId;
}

// The same choice as below, made on the board's order: walk out from the caller's row both ways.
std::vector<uint64_t> ChooseUsers(const BoardRanks::Order& order, uint64_t callerId, size_t count)
{
    std::vector<uint64_t> users;
    const auto own = order.RowOfUser.find(callerId);
    if (own == order.RowOfUser.end())
    {
        for (size_t i = 0; i < order.Rows.size() && users.size() < count; ++i)
            users.push_back(order.Rows[i].UserId);
        return users;
    }
    const auto& rows = order.Rows;
    const int64_t mine = rows[own->second].RaceTimeMs;
    // f is one past the next faster row and s is the next slower one, so the caller's own row is
    // never picked. With times 60, 62, 65, 66, 70, the caller at 65 and a count of 2, the gaps 3
    // and 1 pick 66 first, then 3 against 5 picks 62.
    size_t f = own->second, s = own->second + 1;
    while (users.size() < count && (f > 0 || s < rows.size()))
    {
        // The bounds tests come first so that neither side is read past its end; an equal gap goes
        // to the faster run.
        const bool takeFaster =
            s >= rows.size() || (f > 0 && mine - rows[f - 1].RaceTimeMs <= rows[s].RaceTimeMs - mine);
        users.push_back(takeFaster ? rows[--f].UserId : rows[s++].UserId);
    }
    return users;
}
} // namespace

std::vector<RankedRun> Choose(IStore& store, const BoardKey& board, uint64_t callerId, size_t count,
                              BoardRanks* ranks)
{
    if (count == 0)
        return {};
    // The kept order is used only when ranks is given, the count fits one BestRunsOf call and Of
    // returns an order; otherwise the store's Nearby does the work.
    if (const auto order = ranks && count <= IStore::MaxBestRunsOf ? ranks->Of(board) : nullptr)
    {
        auto chosen = store.BestRunsOf(board, ChooseUsers(*order, callerId, count));
        std::sort(chosen.begin(), chosen.end(), Faster);
        return chosen;
    }
    auto n = store.Nearby(board, callerId, count);
    if (!n.Own)
        return std::move(n.Top);

    // Both neighbour lists come nearest first; merge them taking whichever is closer in time (faster
    // first on a tie).
    const auto& own = n.Own;
    auto& faster = n.Faster;
    auto& slower = n.Slower;
    std::vector<RankedRun> chosen;
    size_t f = 0, s = 0;
    // Stops early when both lists run out, so fewer than count runs may come back.
    while (chosen.size() < count && (f < faster.size() || s < slower.size()))
    {
        const bool takeFaster =
            s >= slower.size() || (f < faster.size() && own->RaceTimeMs - faster[f].RaceTimeMs <=
                                                            slower[s].RaceTimeMs - own->RaceTimeMs);
        // Both branches name a list element, so the run is moved out rather than copied; its index
        // has already stepped past it.
        chosen.push_back(std::move(takeFaster ? faster[f++] : slower[s++]));
    }
    std::sort(chosen.begin(), chosen.end(), Faster);
    return chosen;
}
} // namespace Montaro::Server::SparringSelector
