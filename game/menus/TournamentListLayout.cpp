/*
 * Computes which list entry goes in which place of the tournament window, using only counts and
 * indices, and sorts tournaments by status.
 */
#include "game/menus/TournamentListLayout.h"

#include "game/models/application/Tournament.h"

#include <algorithm>

namespace TournamentListLayout
{

// With 3 public and 3 private entries the rows are (0, create), (1, 2), spacer, (0, 1), (2, -1).
// With no public entries there is still one public row, holding just the create button, and the
// spacer row is added even when a list is empty.
std::vector<Row> Rows(size_t publicCount, size_t privateCount)
{
    std::vector<Row> rows;
    // Slot k of the public part: k = 1 is the inserted empty entry, the others the entries in order.
    const size_t publicSlots = publicCount + 1;
    const auto entryAt = [publicCount](size_t slot) -> int
    {
        if (slot == 1)
            return -1;
        // Slots after the inserted one are shifted by one: slot 2 is entry 1, slot 3 is entry 2.
        const size_t index = slot == 0 ? 0 : slot - 1;
        return index < publicCount ? static_cast<int>(index) : -1;
    };
    for (size_t slot = 0; slot < publicSlots; slot += 2)
    {
        Row row;
        row.First = entryAt(slot);
        row.Second = slot + 1 < publicSlots ? entryAt(slot + 1) : -1;
        row.CreateButton = slot + 1 == 1;
        rows.push_back(row);
    }
    rows.push_back(Row{RowKind::Spacer, -1, -1, false});
    for (size_t i = 0; i < privateCount; i += 2)
        rows.push_back(Row{RowKind::Private, static_cast<int>(i),
                           i + 1 < privateCount ? static_cast<int>(i + 1) : -1, false});
    return rows;
}

// The list must hold no null pointers. The enum's numeric values are the sort key, so renumbering
// the statuses reorders the list; one fixed time for all comparisons keeps a status from changing
// in the middle of the sort.
void OrderByStatus(std::vector<std::shared_ptr<Montaro::Models::Application::Tournament>>& tournaments,
                   Runtime::DateTime nowUtc)
{
    std::stable_sort(
        tournaments.begin(), tournaments.end(),
        [nowUtc](const auto& a, const auto& b)
        { return static_cast<int>(a->GetStatus(nowUtc)) < static_cast<int>(b->GetStatus(nowUtc)); });
}

} // namespace TournamentListLayout
