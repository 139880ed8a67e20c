/*
 * Turns the two tournament lists into a flat run of slots, two a row, and feeds them to the row
 * cells. SetEntries keeps copies of both lists and passes the slots to the base list; SetCellData
 * then hands a cell its pair of slots. Clicks come back from the cell through handlers that raise
 * this view's events.
 */
#include "game/menus/TournamentListView.h"

#include "game/menus/TournamentListLayout.h"

using Kind = TournamentListSlot::Kind;

// The kinds of the slots follow the rows of TournamentListLayout. With 3 public entries and 1
// private one the result is entry 0, create, entries 1 and 2, two spacers, private entry 0 and an
// empty slot: 8 slots for 4 rows.
std::vector<TournamentListSlot>
TournamentListView::Slots(const std::vector<TournamentEntryData>& publicEntries,
                          const std::vector<TournamentEntryData>& privateEntries)
{
    std::vector<TournamentListSlot> slots;
    const auto entry = [](const std::vector<TournamentEntryData>& list, int index, TournamentType type)
    {
        TournamentListSlot slot;
        // An index of -1 yields the default slot, whose kind is Empty.
        if (index < 0)
            return slot;
        slot.SlotKind = Kind::Entry;
        slot.Entry = list[static_cast<size_t>(index)];
        slot.Type = type;
        return slot;
    };
    for (const TournamentListLayout::Row& row :
         TournamentListLayout::Rows(publicEntries.size(), privateEntries.size()))
    {
        switch (row.Kind)
        {
        case TournamentListLayout::RowKind::Spacer:
            // The spacer takes both places, so that the slots after it still start on a row of
            // their own.
            slots.push_back({Kind::Spacer, {}, TournamentType::Public});
            slots.push_back({Kind::Spacer, {}, TournamentType::Public});
            break;
        case TournamentListLayout::RowKind::Public:
            slots.push_back(entry(publicEntries, row.First, TournamentType::Public));
            slots.push_back(row.CreateButton ? TournamentListSlot{Kind::Create, {}, TournamentType::Public}
                                             : entry(publicEntries, row.Second, TournamentType::Public));
            break;
        case TournamentListLayout::RowKind::Private:
            slots.push_back(entry(privateEntries, row.First, TournamentType::Private));
            slots.push_back(entry(privateEntries, row.Second, TournamentType::Private));
            break;
        }
    }
    return slots;
}

void TournamentListView::SetEntries(const std::vector<TournamentEntryData>& publicEntries,
                                    const std::vector<TournamentEntryData>& privateEntries)
{
    _publicEntriesData = publicEntries;
    _privateEntriesData = privateEntries;
    SetData(Slots(publicEntries, privateEntries));
}

// The index given is that of the row's first slot, not of the row: 2 means slots 2 and 3.
void TournamentListView::SetCellData(TournamentColumnCellView& cell,
                                     const std::vector<TournamentListSlot>& data, int first)
{
    const auto at = [&data](int index)
    {
        // A place past the end is treated as an empty slot, so the pair can always be read.
        return index >= 0 && index < static_cast<int>(data.size()) ? data[static_cast<size_t>(index)]
                                                                   : TournamentListSlot{};
    };
    // The cell stores these handlers, so they check the reference to the list before raising
    // anything.
    Runtime::Ref<TournamentListView> self(this);
    cell.Show(
        at(first), at(first + 1),
        [self](uint32_t id, const std::string& pwd, TournamentType type)
        {
            if (self)
                self->OnJoinTournament.Raise(id, pwd, type);
        },
        [self](uint32_t id, TournamentType type)
        {
            if (self)
                self->OnRemoveTournament.Raise(id, type);
        },
        [self]
        {
            if (self)
                self->OnCreateButtonClicked.Raise();
        });
}
