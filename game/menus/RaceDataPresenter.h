#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/menus/RaceDataTrackInfo.h"
#include "game/menus/RaceDataView.h"

#include <functional>
#include <memory>

namespace Montaro::Models::Application
{
struct Race;
}

// Fills a race card from a race record and what the content knows of its track.
class RaceDataPresenter : public Hollowpine::Core::Architecture::Presenter<IRaceDataView>
{
public:
    // A picture by the race's Thumbnail or Minimap index; none when there is no such picture.
    using PictureCatalogue = std::function<std::shared_ptr<Runtime::Sprite>(int index)>;

    void SetTrackInfo(RaceTrackInfoSource source) { _trackInfo = std::move(source); }
    void SetRaceThumbnails(PictureCatalogue pictures) { _raceThumbnails = std::move(pictures); }
    void SetRaceMinimaps(PictureCatalogue pictures) { _raceMinimaps = std::move(pictures); }

    void SetRace(const Montaro::Models::Application::Race& race);

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    RaceTrackInfoSource _trackInfo;
    PictureCatalogue _raceThumbnails;
    PictureCatalogue _raceMinimaps;
};
