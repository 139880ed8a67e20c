/*
 * Ties a UI rectangle to one request in the CarRenderSystem. SetData swaps the request when the
 * car changes, and the system's callback brings the texture to the view. Update passes on size
 * changes, enabling or disabling the object switches the request, and drags turn the car.
 * _renderID links the two sides: it is positive while a request is held and -1 after it is given
 * up.
 */
#include "game/previews/CarRenderPresenter.h"

#include "game/previews/CarRenderSystem.h"
#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/RectTransform.h"

using namespace Runtime;

void CarRenderPresenter::Awake()
{
    _rectTransform = GetGameObject().GetComponent<UI::RectTransform>();
    // Only raises a flag; Update does the work, so many resizes in one frame cost one size check.
    if (UI::RectTransform* rect = _rectTransform.Get())
        _dimensions = rect->OnDimensionsChanged.SubscribeScoped([this] { _updateRenderSize = true; });
    // A car handed over before the object first became active was sized without its rectangle.
    _updateRenderSize = true;
}

void CarRenderPresenter::Initialize()
{
    if (ICarRenderView* view = GetView())
        _drag = view->OnDrag().SubscribeScoped(
            [this](Vector2 delta)
            {
                // The sign is flipped: a drag of 10 to the right lowers the target angle by 10
                // degrees.
                if (CarRenderSystem* system = CarRenderSystem::Instance())
                    system->RotateRender(_renderID, -delta.x);
            });
}

void CarRenderPresenter::Deinitialize()
{
    _drag.Reset();
    if (CarRenderSystem::IsCreated())
        if (CarRenderSystem* system = CarRenderSystem::Instance())
            system->DequeueRender(_renderID, _carData);
    _renderID = -1;
}

void CarRenderPresenter::SetData(std::shared_ptr<Montaro::Models::Application::CarData> carData,
                                 std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar)
{
    TryDoInitialize();
    _userAvatar = std::move(userAvatar);
    // With the same car the avatar is only stored; it reaches the system with the next request.
    if (carData == _carData)
        return;
    CarRenderSystem* system = CarRenderSystem::Instance();
    if (!system)
        return;
    // Must run before _carData is replaced, because the system finds the old request by id and car
    // together.
    system->DequeueRender(_renderID, _carData);
    _carData = std::move(carData);
    if (!_carData)
        return;
    _currentRenderSize = ComputeRenderSize();
    // A request made while hidden starts switched off; OnEnable turns it on later.
    const bool active = Enabled() && GetGameObject().ActiveInHierarchy();
    // The system keeps the callback, so it holds a Ref that is checked on each call instead of a
    // bare this.
    Ref<CarRenderPresenter> self(this);
    system->EnqueueRender(
        _renderID, _carData, _userAvatar, _renderType, _cameraType, _currentRenderSize,
        [self](const std::shared_ptr<RenderTexture>& texture)
        {
            if (CarRenderPresenter* presenter = self.Get())
                if (ICarRenderView* view = presenter->GetView())
                    view->SetCarTexture(texture);
        },
        active);
    // Follows EnqueueRender because the system looks for the car among its queued entries.
    if (_renderType == ::RenderType::PerFrame)
        system->PlayShowAnimationOnRender(_carData);
}

void CarRenderPresenter::OnEnable()
{
    if (_renderID > 0)
        if (CarRenderSystem* system = CarRenderSystem::Instance())
            system->SetRenderActive(_renderID, true);
}

void CarRenderPresenter::OnDisable()
{
    if (_renderID > 0 && CarRenderSystem::IsCreated())
        if (CarRenderSystem* system = CarRenderSystem::Instance())
            system->SetRenderActive(_renderID, false);
}

void CarRenderPresenter::Update()
{
    // Returning before the flag is cleared keeps a resize pending until there is a request to
    // apply it to.
    if (!_updateRenderSize || !WasInitialized() || _renderID <= 0)
        return;
    _updateRenderSize = false;
    const RenderSize size = ComputeRenderSize();
    if (size == _currentRenderSize)
        return;
    _currentRenderSize = size;
    if (CarRenderSystem* system = CarRenderSystem::Instance())
        system->SetRenderSize(_renderID, size);
}

RenderSize CarRenderPresenter::RenderSizeFor(float rectWidth, float rectHeight, int screenWidth)
{
    // On a screen 2560 wide, a rectangle of 300 by 150 becomes 400 by 200 pixels.
    const float scale = static_cast<float>(screenWidth) / 1920.0f;
    return {static_cast<int>(Mathf::RoundHalfToEven(rectWidth * scale)),
            static_cast<int>(Mathf::RoundHalfToEven(rectHeight * scale))};
}

RenderSize CarRenderPresenter::ComputeRenderSize() const
{
    const UI::RectTransform* rect = _rectTransform.Get();
    // Gives 0 by 0, a size the system does not draw.
    if (!rect)
        return {};
    return RenderSizeFor(rect->Size().x, rect->Size().y, Screen::Width());
}
