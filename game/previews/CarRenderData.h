#pragma once

#include "game/previews/CarRenderAnimator.h"
#include "game/previews/CarRenderSettings.h"
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
class UserAvatar;
struct CarData;
} // namespace Montaro::Models::Application

// One hidden car instance, shared by every request for the same (car data, avatar) pair.
class CarRenderData
{
public:
    std::shared_ptr<Montaro::Models::Application::CarData> CarData;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> UserAvatar;
    Runtime::Ref<Runtime::GameObject> Container;
    Runtime::Ref<::CarObjectPresenter> CarObjectPresenter;
    Runtime::Ref<::CarRenderAnimator> CarRenderAnimator;
    std::vector<std::shared_ptr<CarRenderSettings>> RenderSettings;
    // How far the car's meshes reach from its pivot, measured when its look last changed (0: unknown).
    float Reach = 0.0f;

    // "{car id}. {name or Unnamed} (Count: {requests})".
    std::string ContainerName() const;
    // Follows the look's changes; every request then renders again.
    void Subscribe();
    void Unsubscribe();
    void MarkChanged();

    // Counts down the frames held back, else runs the shadow and particle fixes once.
    void FrameStep();
    bool CanRender() const { return _waitForFrames <= 0; }
    bool CarInstantiated() const { return _carInstantiated; }
    void SetCarInstantiated() { _carInstantiated = true; }

private:
    void WaitAtLeast(int frames);

    std::array<Runtime::ScopedSubscription, 5> _subscriptions;
    bool _carInstantiated = false;
    bool _disableShadow = true;
    bool _fixParticles = true;
    int _waitForFrames = 1;
};
