#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/menus/ExtendedRaceDataPresenter.h"
#include "game/menus/TournamentEntryData.h"
#include "game/menus/TournamentEntryView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <cstdint>
#include <string>

// One card of the tournament lists: shows its entry and reports a tap (join) or leave with the
// tournament's id, join code and list type.
class TournamentEntryPresenter : public Hollowpine::Core::Architecture::Presenter<ITournamentEntryView>
{
public:
    Runtime::Event<uint32_t, const std::string&, TournamentType> OnClick;
    Runtime::Event<uint32_t, TournamentType> OnRemove;

    void SetRaceDataPresenter(ExtendedRaceDataPresenter* presenter) { _raceDataPresenter = presenter; }
    void SetData(const TournamentEntryData& entry, TournamentType type);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    Runtime::Ref<ExtendedRaceDataPresenter> _raceDataPresenter;
    uint32_t _tmpID = 0;
    std::string _tmpPwd;
    TournamentType _tournamentType = TournamentType::Public;
    Runtime::ScopedSubscription _tmpClickEvent, _tmpRemoveEvent;
};
