#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/GapView.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

#include <optional>
#include <string_view>
#include <vector>

class ISplitListView
{
public:
    virtual ~ISplitListView() = default;
    virtual void SetTitle(std::string_view title) = 0;
    // Shows rows 0 … count − 1 (as many as the view holds) and hides the rest.
    virtual void SetRowCount(size_t count) = 0;
    // gap: none when the reference lacks this pass.
    virtual void SetRow(size_t row, std::string_view label, float time, std::optional<float> gap,
                        bool colourBlind) = 0;
};

// The results' list of splits: one row per checkpoint and lap, its time on the race clock and its
// gap to the reference with the gap display's sign, mark and colours.
class SplitListView : public Hollowpine::Core::Architecture::View, public ISplitListView
{
public:
    struct Row
    {
        Runtime::GameObject* Root = nullptr;
        Runtime::UI::Text* Label = nullptr;
        Runtime::UI::Text* Time = nullptr;
        Runtime::UI::Text* Gap = nullptr;
    };
    void SetWidgets(Runtime::UI::Text* title, std::vector<Row> rows, const GapPalette& palette,
                    const GapPalette& colourBlind);

    void SetTitle(std::string_view title) override;
    void SetRowCount(size_t count) override;
    void SetRow(size_t row, std::string_view label, float time, std::optional<float> gap,
                bool colourBlind) override;

    size_t Capacity() const { return _rows.size(); }

private:
    struct RowRefs
    {
        Runtime::Ref<Runtime::GameObject> Root;
        Runtime::Ref<Runtime::UI::Text> Label, Time, Gap;
    };
    Runtime::Ref<Runtime::UI::Text> _title;
    std::vector<RowRefs> _rows;
    GapPalette _palette;
    GapPalette _colourBlind;
};
