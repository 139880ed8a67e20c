#include "server/service/SparringSelector.h"

#include <algorithm>

namespace Montaro::Server::SparringSelector
{
std::vector<RankedRun> Choose(IStore& store, const BoardKey& board, uint64_t callerId, size_t count)
{
    if (count == 0)
        return {};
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
    while (chosen.size() < count && (f < faster.size() || s < slower.size()))
    {
        const bool takeFaster =
            s >= slower.size() || (f < faster.size() && own->RaceTimeMs - faster[f].RaceTimeMs <=
                                                            slower[s].RaceTimeMs - own->RaceTimeMs);
        chosen.push_back(std::move(takeFaster ? faster[f++] : slower[s++]));
    }
    std::sort(chosen.begin(), chosen.end(),
              [](const RankedRun& a, const RankedRun& b)
              { return a.RaceTimeMs != b.RaceTimeMs ? a.RaceTimeMs < b.RaceTimeMs : a.RunId < b.RunId; });
    return chosen;
}
} // namespace Montaro::Server::SparringSelector
