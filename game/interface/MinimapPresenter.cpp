/*
 * Drives the minimap view from the injected car sources and the ghost list. Initialize turns the
 * raw source pointers into component references, looks up the race's picture and decides whether
 * the map runs at all. While it runs, Update calls Refresh, which sends offset, heading and ghost
 * markers to the view.
 */
#include "game/interface/MinimapPresenter.h"

#include "game/ghosts/GhostManager.h"
#include "runtime/core/GameObject.h"

#include <algorithm>

using namespace Hollowpine::Core::Architecture;

const MemberTable& MinimapPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<MinimapPresenter>({
        Field("_offsetSource", &MinimapPresenter::_offsetSource, MemberAccess::Private, InjectAttribute()),
        Field("_rotationSource", &MinimapPresenter::_rotationSource, MemberAccess::Private,
              InjectAttribute()),
        Field("_minimapID", &MinimapPresenter::_minimapID, MemberAccess::Private, InjectAttribute("Minimap")),
        Field("_minimapCenter", &MinimapPresenter::_minimapCenter, MemberAccess::Private,
              InjectAttribute("MinimapCenter")),
        Field("_ghostManager", &MinimapPresenter::_ghostManager, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void MinimapPresenter::Initialize()
{
    // The raw interface pointers cannot tell when the car is destroyed, so they are exchanged for
    // component references and cleared. A source that is not a component is read as none.
    _offsetComponent = dynamic_cast<Runtime::Component*>(_offsetSource);
    _rotationComponent = dynamic_cast<Runtime::Component*>(_rotationSource);
    _offsetSource = nullptr;
    _rotationSource = nullptr;
    IMinimapView* view = GetView();
    if (!view)
        return;
    std::shared_ptr<Runtime::Sprite> minimap = _raceMinimaps ? _raceMinimaps->Get(_minimapID) : nullptr;
    view->SetMinimap(minimap);
    // The picture decides both the view's visibility and whether Update does any work.
    _running = minimap != nullptr;
    // The interface has no way to switch the view on or off, so the call goes through the View
    // base when the object has one.
    if (auto* component = dynamic_cast<View*>(view))
        component->SetActive(_running);
    if (_running)
        Refresh();
}

void MinimapPresenter::Deinitialize()
{
    _running = false;
    _offsetComponent = nullptr;
    _rotationComponent = nullptr;
}

void MinimapPresenter::Update()
{
    if (_running)
        Refresh();
}

void MinimapPresenter::Refresh()
{
    IMinimapView* view = GetView();
    if (!view)
        return;
    // The reference is cast back to its interface at each refresh. If the car is gone the cast
    // gives null, and the view keeps its last position.
    if (const auto* offset = dynamic_cast<const IMinimapOffsetSource*>(_offsetComponent.Get()))
        view->SetPosition(offset->MinimapOffset());
    if (const auto* rotation = dynamic_cast<const IMinimapRotationSource*>(_rotationComponent.Get()))
        view->SetRotation(rotation->MinimapRotation());

    // Counts markers, not ghosts. Inactive ghosts use up no marker: if the second of three is
    // inactive, the other two take markers 0 and 1 and the count is 2.
    int shown = 0;
    if (_ghostManager)
    {
        const Runtime::Vector3 zero = _minimapCenter ? _minimapCenter->Position() : Runtime::Vector3::Zero();
        for (const Runtime::Ref<Runtime::GameObject>& ghost : _ghostManager->Ghosts())
        {
            if (shown == MinimapView::MaxGhostMarkers)
                break;
            const Runtime::GameObject* car = ghost.Get();
            if (!car || !car->ActiveInHierarchy())
                continue;
            // The map uses the x and z axes and ignores height. A ghost at (30, 1, -20) with the
            // centre at (10, 0, 5) is placed at (20, -25).
            const Runtime::Vector3 at = car->GetTransform().Position();
            view->SetGhostPosition(shown++, Runtime::Vector2(at.x - zero.x, at.z - zero.z));
        }
    }
    // Sent even when there is no ghost manager, so that 0 hides the markers. Coming after the
    // positions, it reveals markers already in place.
    view->SetGhostCount(shown);
}
