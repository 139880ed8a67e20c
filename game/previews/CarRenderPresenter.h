#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/previews/CarRenderSettings.h"
#include "game/previews/ICarRenderView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/RectTransform.h"

#include <memory>

namespace Montaro::Models::Application
{
class UserAvatar;
struct CarData;
} // namespace Montaro::Models::Application

// Asks the CarRenderSystem for a picture of a car the size of its UI rectangle and hands the
// texture to its view; a drag turns the car. Active with its object: an inactive picture keeps its
// texture and is not rendered.
class CarRenderPresenter : public Hollowpine::Core::Architecture::Presenter<ICarRenderView>
{
public:
    explicit CarRenderPresenter(::RenderType renderType = ::RenderType::OnChange,
                                ::CameraType cameraType = ::CameraType::WholeCar)
        : _renderType(renderType), _cameraType(cameraType)
    {
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A new car data (by identity) replaces the request; the same one only takes the avatar.
    void SetData(std::shared_ptr<Montaro::Models::Application::CarData> carData,
                 std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar);

    int RenderID() const { return _renderID; }
    RenderSize CurrentRenderSize() const { return _currentRenderSize; }
    // round(rect size × screen width / 1920), halves to even.
    static RenderSize RenderSizeFor(float rectWidth, float rectHeight, int screenWidth);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    RenderSize ComputeRenderSize() const;

    ::RenderType _renderType;
    ::CameraType _cameraType;
    int _renderID = -1;
    std::shared_ptr<Montaro::Models::Application::CarData> _carData;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> _userAvatar;
    bool _updateRenderSize = false;
    RenderSize _currentRenderSize;
    Runtime::Ref<Runtime::UI::RectTransform> _rectTransform;
    Runtime::ScopedSubscription _drag;
    Runtime::ScopedSubscription _dimensions;
};
