/*
 * Feeds a recycling list from a row vector and switches between rows, loading marker and status
 * line. The rows live in a Source shared with the list, so a change goes into that source first
 * and a Reload follows. New entries or a non-empty status end the loading state; clearing the rows
 * does not.
 */
#include "game/interface/windows/LeaderboardView.h"

#include "game/interface/windows/LeaderboardEntryPresenter.h"
#include "runtime/core/GameObject.h"

void LeaderboardView::Source::BindCell(Runtime::GameObject& cell, int row)
{
    // A row outside the entries leaves the cell as it was.
    if (row < 0 || static_cast<size_t>(row) >= Entries.size())
        return;
    if (auto* presenter = cell.GetComponent<LeaderboardEntryPresenter>())
        presenter->SetData(Entries[static_cast<size_t>(row)]);
}

void LeaderboardView::SetWidgets(Runtime::UI::RecyclingList* scroller, Runtime::GameObject* loading,
                                 Runtime::UI::Text* status, EntryTemplate entryPrefab, float entryPrefabSize)
{
    _scroller = scroller;
    _loading = loading;
    _status = status;
    // The template goes in before the source is handed over, because MakeCell calls it to build
    // rows.
    _data->Template = std::move(entryPrefab);
    if (scroller)
    {
        scroller->SetRowHeight(entryPrefabSize);
        scroller->SetSource(_data);
    }
}

void LeaderboardView::Show(Runtime::GameObject* object, bool shown)
{
    if (object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

void LeaderboardView::ShowLoading()
{
    Show(_loading.Get(), true);
}

void LeaderboardView::SetLeaderboardEntries(std::vector<LeaderboardEntryData> entries)
{
    _data->Entries = std::move(entries);
    if (Runtime::UI::RecyclingList* list = _scroller.Get())
    {
        list->Reload(false);
        // A new list starts at its top, wherever the old one was scrolled.
        list->JumpToRow(0);
    }
    Show(_loading.Get(), false);
}

void LeaderboardView::ClearLeaderboard()
{
    _data->Entries.clear();
    if (Runtime::UI::RecyclingList* list = _scroller.Get())
        list->Reload(false);
}

void LeaderboardView::SetStatus(std::string_view status)
{
    if (Runtime::UI::Text* text = _status.Get())
    {
        text->SetText(status);
        Show(&text->GetGameObject(), !status.empty());
    }
    // An empty status leaves the marker alone, so the line can be cleared while rows are still
    // awaited.
    if (!status.empty())
        Show(_loading.Get(), false);
}
