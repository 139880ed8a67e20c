#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/SelectRaceWindowView.h"
#include "game/models/application/Race.h"
#include "runtime/core/Event.h"

#include <memory>
#include <vector>

class RaceDataCatalogue;

// Lists every race of the catalogue; choosing one selects it (for the global tournament) and closes
// the window, whose close callback lets the opener show the new choice.
class SelectRacePresenter : public Hollowpine::Core::UI::WindowPresenter<SelectRaceWindowView>,
                            public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    Runtime::Event<const Montaro::Models::Application::Race&> OnSelectedRace;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnCellClicked(int index);

    std::shared_ptr<RaceDataCatalogue> _raceDataCatalogue; // injected
    std::vector<Montaro::Models::Application::Race> _racesData;
    Runtime::ScopedSubscription _clicked;
};
