#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/MinimapView.h"
#include "game/models/catalogues/BaseAssetCatalogue.h"
#include "game/vehicle/graphics/IMinimapOffsetSource.h"
#include "game/vehicle/graphics/IMinimapRotationSource.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <memory>

class GhostManager;

// The race's map: the picture of the race's "Minimap" number (the view hidden when there is none),
// moved and turned every frame by the player car's minimap sources, with a marker for each ghost car
// (the first MinimapView::MaxGhostMarkers of them) placed from the map's zero point.
class MinimapPresenter : public Hollowpine::Core::Architecture::Presenter<IMinimapView>,
                         public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    using SpriteCatalogue = Montaro::Models::Catalogues::BaseAssetCatalogue<std::shared_ptr<Runtime::Sprite>>;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Update() override;
    // One frame's refresh, also what Update does while the map is shown.
    void Refresh();

    void SetRaceMinimaps(std::shared_ptr<SpriteCatalogue> catalogue) { _raceMinimaps = std::move(catalogue); }
    bool Shown() const { return _running; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    std::shared_ptr<SpriteCatalogue> _raceMinimaps;    // set by the template
    IMinimapOffsetSource* _offsetSource = nullptr;     // injected, read only within Initialize
    IMinimapRotationSource* _rotationSource = nullptr; // injected, read only within Initialize
    int _minimapID = 0;                                // injected "Minimap"
    Runtime::Ref<Runtime::Transform> _minimapCenter;   // injected "MinimapCenter" (none: the origin)
    std::shared_ptr<::GhostManager> _ghostManager;     // injected

    // The components behind the sources, so a destroyed car reads as none.
    Runtime::Ref<Runtime::Component> _offsetComponent;
    Runtime::Ref<Runtime::Component> _rotationComponent;
    bool _running = false;
};
