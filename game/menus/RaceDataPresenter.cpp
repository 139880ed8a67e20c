/*
 * Fills a race card from several sources: the name from the record, length and ground from the
 * track source, pictures from the catalogues.
 */
#include "game/menus/RaceDataPresenter.h"

#include "game/models/application/Race.h"
#include "runtime/render/Sprite.h"

void RaceDataPresenter::SetRace(const Montaro::Models::Application::Race& race)
{
    TryDoInitialize();
    IRaceDataView* view = GetView();
    if (!view)
        return;
    // Each source is tested first, since calling an empty std::function throws; an unset one
    // leaves its part blank.
    const std::optional<RaceTrackInfo> info = _trackInfo ? _trackInfo(race) : std::nullopt;
    view->SetRaceName(race.Name);
    // An unknown track leaves length and ground blank rather than claiming a value.
    view->SetLength(info ? RaceDataTexts::Length(info->Length) : "");
    view->SetMaterial(info ? RaceDataTexts::Material(info->Material) : "");
    view->SetThumbnail(_raceThumbnails ? _raceThumbnails(race.Thumbnail) : nullptr);
    view->SetMinimap(_raceMinimaps ? _raceMinimaps(race.Minimap) : nullptr);
}
