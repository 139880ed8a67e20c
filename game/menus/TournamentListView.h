#pragma once

#include "game/menus/TournamentColumnCellView.h"
#include "game/menus/TournamentEntryData.h"
#include "game/menus/TournamentListSlot.h"
#include "game/menus/components/ListController.h"
#include "runtime/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

// The tournament window's scrolling list, two places a row: the public entries with the create
// button beside the first, a spacer row, then the private entries.
class TournamentListView : public ListController<TournamentColumnCellView, TournamentListSlot>
{
public:
    Runtime::Event<uint32_t, const std::string&, TournamentType> OnJoinTournament;
    Runtime::Event<uint32_t, TournamentType> OnRemoveTournament;
    Runtime::Event<> OnCreateButtonClicked;

    TournamentListView() { SetCellColumnCount(2); }

    void SetEntries(const std::vector<TournamentEntryData>& publicEntries,
                    const std::vector<TournamentEntryData>& privateEntries);
    const std::vector<TournamentEntryData>& PublicEntries() const { return _publicEntriesData; }
    const std::vector<TournamentEntryData>& PrivateEntries() const { return _privateEntriesData; }

    // The places of the rows, two a row, for the given lists.
    static std::vector<TournamentListSlot> Slots(const std::vector<TournamentEntryData>& publicEntries,
                                                 const std::vector<TournamentEntryData>& privateEntries);

protected:
    void SetCellData(TournamentColumnCellView& cell, const std::vector<TournamentListSlot>& data,
                     int first) override;
    void OnCellSelect(TournamentColumnCellView&, const TournamentListSlot&) override {}

private:
    std::vector<TournamentEntryData> _publicEntriesData;
    std::vector<TournamentEntryData> _privateEntriesData;
};
