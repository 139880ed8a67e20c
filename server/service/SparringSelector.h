#pragma once

#include "server/service/BoardRanks.h"
#include "server/store/IStore.h"

namespace Montaro::Server::SparringSelector
{
// Up to `count` ghosts for the caller: one run per other user (their best), nearest to the caller's
// own best time on the board, so the ghosts are beatable but not trivial; the top times when the
// caller has no run there yet. Ordered by time, ties by the earlier run. With `ranks`, the runs are
// chosen from the board's kept order and only they are read.
std::vector<RankedRun> Choose(IStore& store, const BoardKey& board, uint64_t callerId, size_t count,
                              BoardRanks* ranks = nullptr);
} // namespace Montaro::Server::SparringSelector
