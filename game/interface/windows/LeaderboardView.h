#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/windows/LeaderboardEntryData.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/Text.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class ILeaderboardView
{
public:
    virtual ~ILeaderboardView() = default;
    virtual void SetType(LeaderboardType type) = 0;
    virtual void ShowLoading() = 0;
    virtual void SetLeaderboardEntries(std::vector<LeaderboardEntryData> entries) = 0;
    virtual void ClearLeaderboard() = 0;
    // The list's state instead of rows ("Off-line"); empty hides it.
    virtual void SetStatus(std::string_view status) = 0;
};

// A scrolling list of leaderboard rows (runtime/ui's recycling list), a loading marker while the
// rows are awaited, and a status line when they cannot come.
class LeaderboardView : public Hollowpine::Core::Architecture::View, public ILeaderboardView
{
public:
    // Builds one row under the list's content; the row carries a LeaderboardEntryPresenter.
    using EntryTemplate = std::function<Runtime::GameObject&(Runtime::Transform& content)>;

    void SetWidgets(Runtime::UI::RecyclingList* scroller, Runtime::GameObject* loading,
                    Runtime::UI::Text* status, EntryTemplate entryPrefab, float entryPrefabSize);

    void SetType(LeaderboardType) override {}
    void ShowLoading() override;
    void SetLeaderboardEntries(std::vector<LeaderboardEntryData> entries) override;
    void ClearLeaderboard() override;
    void SetStatus(std::string_view status) override;

    const std::vector<LeaderboardEntryData>& Entries() const { return _data->Entries; }

private:
    struct Source : Runtime::UI::IRecyclingListSource
    {
        EntryTemplate Template;
        std::vector<LeaderboardEntryData> Entries;
        int RowCount() const override { return static_cast<int>(Entries.size()); }
        Runtime::GameObject& MakeCell(Runtime::Transform& content) override { return Template(content); }
        void BindCell(Runtime::GameObject& cell, int row) override;
    };
    static void Show(Runtime::GameObject* object, bool shown);

    Runtime::Ref<Runtime::UI::RecyclingList> _scroller;
    Runtime::Ref<Runtime::GameObject> _loading;
    Runtime::Ref<Runtime::UI::Text> _status;
    std::shared_ptr<Source> _data = std::make_shared<Source>();
};
