#pragma once

#include "game/previews/CameraType.h"
#include "game/previews/RenderType.h"
#include "game/previews/TurntableStep.h"
#include "runtime/render/RenderTexture.h"

#include <functional>
#include <memory>
#include <optional>

// Width and height of a preview in pixels.
struct RenderSize
{
    int Width = 0;
    int Height = 0;

    bool operator==(const RenderSize&) const = default;
};

using RenderedCallback = std::function<void(const std::shared_ptr<Runtime::RenderTexture>&)>;

// One request for a picture of a car: its texture, size, camera and turntable state.
class CarRenderSettings
{
public:
    int RenderID = 0;
    ::RenderType RenderType = ::RenderType::OnChange;
    ::CameraType CameraType = ::CameraType::WholeCar;
    // Called when the texture is made and after every render.
    ::RenderedCallback RenderedCallback;
    RenderSize Size;
    bool Enabled = true;
    bool DataChanged = true;

    bool HaveRenderTexture() const { return _haveRenderTexture; }
    const std::shared_ptr<Runtime::RenderTexture>& RenderTexture() const { return _renderTexture; }
    void SetRenderTexture(std::shared_ptr<Runtime::RenderTexture> texture)
    {
        _renderTexture = std::move(texture);
        _haveRenderTexture = _renderTexture != nullptr;
    }

    float TargetRotation() const { return _targetRotation; }
    // An OnChange picture has no easing: it shows the new angle at once.
    void SetTargetRotation(float degrees)
    {
        _targetRotation = degrees;
        if (RenderType == ::RenderType::OnChange)
            _currentRotation = degrees;
    }
    float CurrentRotation() const { return _currentRotation; }
    float AutoRotationSpeed() const { return _autoRotationSpeed; }

    // The turntable for PerFrame pictures: a slowly accelerating spin while the user leaves it, an
    // eased follow of the target while they turn it.
    void StepRotation(float frameTime);

    // Where the car was in this turntable picture's last render; none until it has one.
    const std::optional<TurntablePose>& RenderedPose() const { return _renderedPose; }
    void SetRenderedPose(const TurntablePose& pose) { _renderedPose = pose; }

private:
    bool _haveRenderTexture = false;
    std::shared_ptr<Runtime::RenderTexture> _renderTexture;
    float _targetRotation = 70.0f;
    float _currentRotation = 70.0f;
    float _lastRotationDelta = 0.0f;
    float _autoRotationSpeed = 0.0f;
    std::optional<TurntablePose> _renderedPose;
};
