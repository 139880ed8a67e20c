#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/TextBuffer.h"
#include "game/interface/windows/DriverDataPresenter.h"
#include "game/interface/windows/LeaderboardEntryData.h"
#include "runtime/core/Event.h"
#include "runtime/math/Color.h"
#include "runtime/ui/Image.h"

#include <vector>

class ILeaderboardEntryView
{
public:
    virtual ~ILeaderboardEntryView() = default;
    virtual void SetData(const LeaderboardEntryData& entry) = 0;
};

// A leaderboard row: "2.", the driver (avatar badge and name), "1:15.500"; the player's row in its own
// colours.
class LeaderboardEntryView : public Hollowpine::Core::Architecture::View, public ILeaderboardEntryView
{
public:
    struct Colors
    {
        Runtime::Color HighlightedBG;
        Runtime::Color NotHighlightedBG;
        Runtime::Color HighlightedText;
        Runtime::Color NotHighlightedText;
    };
    // The highlighted texts are the ones painted in the row's text colour (the driver's name among them).
    void SetWidgets(Runtime::UI::Text* position, DriverDataPresenter* driver, Runtime::UI::Text* time,
                    Runtime::UI::Image* background, const std::vector<Runtime::UI::Text*>& highlightedTexts,
                    Colors colors);

    void SetData(const LeaderboardEntryData& entry) override;
    // Raised with each entry the row shows (a recycled row gets the next one).
    Runtime::Event<const LeaderboardEntryData&> OnDataSet;

private:
    TextBuffer _position_Text;
    Runtime::Ref<DriverDataPresenter> _driverDataPresenter;
    TextBuffer _time_Text;
    Runtime::Ref<Runtime::UI::Image> _highlighted_Image;
    std::vector<Runtime::Ref<Runtime::UI::Text>> _highlightedTexts;
    Colors _colors;
};
