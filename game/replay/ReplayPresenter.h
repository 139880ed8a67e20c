#pragma once

#include "game/ghosts/GhostManager.h"
#include "game/replay/ReplayCamera.h"
#include "game/replay/ReplayTimeline.h"
#include "game/replay/ReplayView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The replay viewer: takes the session's runs, brings in their track when it is not loaded yet,
// puts one ghost car per run (dressed by the ghost manager as in a race) and moves them on the
// timeline's clock in real time, so a paused game behind the viewer does not hold it.
class ReplayPresenter : public Runtime::Component
{
public:
    using CarTemplate = GhostManager::GhostCarTemplate;

    void SetUp(ReplayView& view, ReplayCamera& camera, CarTemplate carTemplate, std::function<void()> back);

    // Null until the track and the cars are there.
    ReplayTimeline* Timeline() const { return _timeline.get(); }
    bool Ready() const { return _timeline != nullptr; }
    // One per run, null for a run without frames.
    const std::vector<Runtime::Ref<Runtime::Transform>>& Cars() const { return _cars; }
    size_t Followed() const { return _followed; }
    // The next run with a car, after the last back to the first.
    void FollowNext();
    void Back();

    // Raised once the cars stand at their first poses.
    Runtime::Event<> OnReady;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Runtime::Routine Build();
    void Bind();
    void Follow(size_t run);
    void Show();

    Runtime::Ref<ReplayView> _view;
    Runtime::Ref<ReplayCamera> _camera;
    CarTemplate _carTemplate;
    std::function<void()> _back;
    std::unique_ptr<GhostManager> _ghosts;
    std::unique_ptr<ReplayTimeline> _timeline;
    std::vector<Runtime::Ref<Runtime::Transform>> _cars;
    std::vector<std::string> _names;
    size_t _followed = 0;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
