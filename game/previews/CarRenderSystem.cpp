/*
 * Draws pictures of cars into textures for the UI. A request is filed under a car instance shared
 * by car data and avatar; the instance is created for its first request and destroyed with its
 * last. Requests sit both in a map by id, which the setters use, and in their car's list, which
 * drawing uses. Update loads the stage scene once there is a car, waits for a camera, then steps
 * each car and draws what is due.
 */
#include "game/previews/CarRenderSystem.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/models/application/CarData.h"
#include "game/previews/CarRenderAnimator.h"
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/render/Camera.h"
#include "runtime/render/MeshRenderer.h"

#include <algorithm>

using namespace Runtime;
using Montaro::Models::Application::CarData;
using Montaro::Models::Application::UserAvatar;

namespace
{
// Cars are drawn one after another at the same origin, so those waiting their turn stand far below
// it.
const Vector3 Parked{0.0f, -100.0f, 0.0f};
}

void CarRenderSystem::Awake()
{
    SingletonComponent::Awake();
    if (!IsInstance())
        return;
    // The pictures outlive the menu windows and scenes that ask for them.
    DontDestroyOnLoad();
}

void CarRenderSystem::OnDestroy()
{
    // The subscribed handlers point into these entries, so they are dropped before the entries go.
    for (auto& data : _renderQueue)
        data->Unsubscribe();
    _sceneUnloaded.Reset();
    SingletonComponent::OnDestroy();
}

// Each argument may be null: requests wait for the camera they need, and the shadow is turned only
// if there is one.
void CarRenderSystem::SetStage(Camera* wholeCarCamera, Camera* closeUpOnCarCamera, Transform* shadow)
{
    _wholeCarCamera = wholeCarCamera;
    _closeUpOnCarCamera = closeUpOnCarCamera;
    _shadow = shadow;
}

void CarRenderSystem::EnqueueRender(int& renderID, std::shared_ptr<CarData> carData,
                                    std::shared_ptr<UserAvatar> userAvatar, RenderType renderType,
                                    CameraType cameraType, RenderSize renderSize,
                                    RenderedCallback onRenderTextureCreated, bool activeRender)
{
    // Ids count up and are not handed out again, so an id already given up finds nothing in the
    // map.
    renderID = ++_lastRenderID;
    auto settings = std::make_shared<CarRenderSettings>();
    settings->RenderID = renderID;
    settings->RenderType = renderType;
    settings->CameraType = cameraType;
    settings->Size = renderSize;
    settings->RenderedCallback = std::move(onRenderTextureCreated);
    settings->Enabled = activeRender;
    CarRenderData& data = FindOrCreate(carData, userAvatar);
    // Map and list share one settings object, so a change made by id shows in the next draw. The
    // map copies the pointer first because the next line moves it away.
    _renderSettings.emplace(renderID, settings);
    data.RenderSettings.push_back(std::move(settings));
    // The container's name includes the request count, which has just grown.
    Rename(data);
}

// Compares pointers, not contents: two equal cars in separate objects get separate instances, and
// so does one car with two avatars.
CarRenderData& CarRenderSystem::FindOrCreate(const std::shared_ptr<CarData>& carData,
                                             const std::shared_ptr<UserAvatar>& userAvatar)
{
    for (auto& data : _renderQueue)
        if (data->CarData == carData && data->UserAvatar == userAvatar)
            return *data;
    _renderQueue.push_back(Create(carData, userAvatar));
    return *_renderQueue.back();
}

// Builds the parked container and the car inside it. Without a template the entry still comes back
// and takes requests, but it has no model, presenter or subscriptions.
std::unique_ptr<CarRenderData> CarRenderSystem::Create(std::shared_ptr<CarData> carData,
                                                       std::shared_ptr<UserAvatar> userAvatar)
{
    auto data = std::make_unique<CarRenderData>();
    data->CarData = std::move(carData);
    data->UserAvatar = std::move(userAvatar);
    Scene& scene = GetGameObject().GetScene();
    GameObject& container = scene.CreateGameObject(data->ContainerName());
    container.GetTransform().SetParent(&GetTransform(), false);
    container.GetTransform().SetLocalPosition(Parked);
    data->Container = &container;
    if (!_carPresenterTemplate)
    {
        Log::Error("CarRenderSystem has no car template: the pictures stay empty");
        return data;
    }
    GameObject& car = Instantiate([&]() -> GameObject& { return _carPresenterTemplate(scene); });
    car.GetTransform().SetParent(&container.GetTransform(), false);
    car.GetTransform().SetLocalPosition(Vector3::Zero());
    car.SetActive(true);
    data->SetCarInstantiated();

    CarObjectPresenter* presenter = car.GetComponentInChildren<CarObjectPresenter>(true);
    if (presenter)
    {
        // Keep this order: dependencies are injected, then the presenter is initialised, and only
        // then does it receive the avatar and the car.
        if (const std::shared_ptr<IOCContainer> global = IOCContainer::Global())
            Hollowpine::Core::Architecture::DI::Inject(*presenter, *global);
        else
            Log::Warning(
                "CarRenderSystem: no scene container to take the design data from; the car stays bare");
        presenter->TryDoInitialize();
        presenter->SetUserAvatar(data->UserAvatar);
        presenter->SetCar(data->CarData);
    }
    else
    {
        Log::Error("CarRenderSystem's car template has no CarObjectPresenter");
    }
    data->CarObjectPresenter = presenter;
    data->CarRenderAnimator = car.GetComponentInChildren<CarRenderAnimator>(true);
    // Subscribed after the set-up, so nothing changed above can reach these handlers.
    data->Subscribe();
    return data;
}

// Resets the caller's id to -1 whether or not a request is found. carData must be the object the
// request was made with, because the search compares it.
void CarRenderSystem::DequeueRender(int& renderID, const std::shared_ptr<CarData>& carData)
{
    const int id = renderID;
    renderID = -1;
    _renderSettings.erase(id);
    for (auto it = _renderQueue.begin(); it != _renderQueue.end(); ++it)
    {
        CarRenderData& data = **it;
        if (data.CarData != carData)
            continue;
        auto request = std::find_if(data.RenderSettings.begin(), data.RenderSettings.end(),
                                    [id](const auto& settings) { return settings->RenderID == id; });
        // The same car may have another entry with a different avatar, so the search goes on.
        if (request == data.RenderSettings.end())
            continue;
        // The callback has handed this texture to others who may still share it, so dropping the
        // pointer here would not be enough.
        if (const auto& texture = (*request)->RenderTexture())
            texture->Release();
        (*request)->SetRenderTexture(nullptr);
        data.RenderSettings.erase(request);
        Rename(data);
        if (data.RenderSettings.empty())
        {
            Release(data);
            // Destroys the object that data refers to and invalidates the iterator; the return
            // below keeps both from being used again.
            _renderQueue.erase(it);
        }
        return;
    }
}

// The presenter is deinitialised while its object still exists; the container, and the car under
// it, goes last.
void CarRenderSystem::Release(CarRenderData& data)
{
    if (CarObjectPresenter* presenter = data.CarObjectPresenter.Get())
        presenter->DoDeinitialize();
    data.Unsubscribe();
    if (GameObject* container = data.Container.Get())
        Runtime::Destroy(*container);
}

void CarRenderSystem::Rename(CarRenderData& data)
{
    if (GameObject* container = data.Container.Get())
        container->SetName(data.ContainerName());
}

void CarRenderSystem::SetRenderSize(int renderID, RenderSize size)
{
    const auto found = _renderSettings.find(renderID);
    if (found == _renderSettings.end())
        return;
    CarRenderSettings& settings = *found->second;
    // Textures are made again only for a new size.
    if (settings.Size == size)
        return;
    settings.Size = size;
    // The next draw makes the texture in the new size. DataChanged is needed for OnChange
    // requests, which would not be due otherwise; a request without a texture is still waiting for
    // its first picture anyway.
    if (settings.HaveRenderTexture())
    {
        settings.RenderTexture()->Release();
        settings.SetRenderTexture(nullptr);
        settings.DataChanged = true;
    }
}

void CarRenderSystem::RotateRender(int renderID, float delta)
{
    const auto found = _renderSettings.find(renderID);
    if (found == _renderSettings.end())
        return;
    CarRenderSettings& settings = *found->second;
    // Adds to the target, not to the shown angle: from a target of 70, a delta of -10 gives 60,
    // and a PerFrame picture eases there in StepRotation.
    settings.SetTargetRotation(settings.TargetRotation() + delta);
    // A turned still picture has to be taken again.
    if (settings.RenderType == RenderType::OnChange)
        settings.DataChanged = true;
}

void CarRenderSystem::SetRenderActive(int renderID, bool state)
{
    const auto found = _renderSettings.find(renderID);
    // DataChanged is left alone, so a look changed while the request was off is drawn once it is
    // on again.
    if (found != _renderSettings.end())
        found->second->Enabled = state;
}

void CarRenderSystem::PlayShowAnimationOnRender(const std::shared_ptr<CarData>& carData)
{
    for (auto& data : _renderQueue)
    {
        if (data->CarData != carData)
            continue;
        // Only PerFrame requests show the fall, since OnChange pictures are drawn in the rest
        // pose.
        if (CarRenderAnimator* animator = data->CarRenderAnimator.Get())
            animator->StartFalling();
        return;
    }
}

void CarRenderSystem::EnsureStage()
{
    if (_renderQueue.empty() || _sceneLoaded)
        return;
    // Set when the load is asked for, not when it is done, so the following frames do not ask
    // again.
    _sceneLoaded = true;
    _sceneUnloaded = SceneManager::SceneUnloaded().SubscribeScoped(
        [this](Scene& scene)
        {
            // The event reports other scenes too. Once the stage itself is gone, the cleared flag
            // lets the next Update with a queued car load it again.
            if (scene.Name() != SceneName)
                return;
            _sceneLoaded = false;
            // Reset last: it ends this very handler.
            _sceneUnloaded.Reset();
        });
    SceneManager::LoadScene(SceneName, LoadSceneMode::Additive);
}

void CarRenderSystem::Update()
{
    if (!IsInstance())
        return;
    EnsureStage();
    // The stage's scene comes in at the end of the frame; the cars' frame counts start with it.
    if (!_wholeCarCamera && !_closeUpOnCarCamera)
        return;
    for (auto& data : _renderQueue)
        RenderCar(*data);
}

void CarRenderSystem::RenderCar(CarRenderData& data)
{
    // Comes before the CanRender test because the particle fix can hold back this very frame.
    data.FrameStep();
    GameObject* container = data.Container.Get();
    if (!container)
        return;
    bool rendered = false;
    if (data.CanRender())
    {
        for (auto& settings : data.RenderSettings)
        {
            CarRenderSettings& request = *settings;
            // A PerFrame request is due each frame, yet TurntableDue may still skip the drawing
            // itself.
            const bool due =
                request.Enabled && (request.RenderType == RenderType::PerFrame || request.DataChanged);
            // Until the stage is there a picture would come out empty: the request waits for it.
            if (!due || request.Size.Width <= 0 || request.Size.Height <= 0 || !CameraFor(request))
                continue;
            // The first due request brings the car to the origin; further ones in the same frame
            // find it there.
            if (!rendered)
            {
                container->GetTransform().SetLocalPosition(Vector3::Zero());
                container->SetActive(true);
                rendered = true;
            }
            Render(data, request);
        }
    }
    // A car with due requests stays active and is only parked; a frame with nothing due switches
    // it off. A running turntable is thus not toggled every frame.
    if (rendered)
        container->GetTransform().SetLocalPosition(Parked);
    else
        container->SetActive(false);
}

// Null while that camera is not set. RenderCar tests this before calling Render, which
// dereferences the result.
Camera* CarRenderSystem::CameraFor(const CarRenderSettings& settings) const
{
    return settings.CameraType == CameraType::WholeCar ? _wholeCarCamera.Get() : _closeUpOnCarCamera.Get();
}

namespace
{
// Prefers the transform the animator moves, since floating and falling show there and not on the
// container. The container must exist, which RenderCar has checked.
Transform& PivotOf(CarRenderData& data)
{
    CarRenderAnimator* animator = data.CarRenderAnimator.Get();
    Transform* moved = animator ? animator->Target() : nullptr;
    return moved ? *moved : data.Container->GetTransform();
}

// The furthest any of the car's meshes reaches from `pivot`.
float MeasureReach(const GameObject& container, Vector3 pivot)
{
    float reach = 0.0f;
    for (const MeshRenderer* mesh : container.GetComponentsInChildren<MeshRenderer>())
    {
        const Bounds bounds = mesh->WorldBounds();
        // Distance to the box's centre plus the length of its extents, which covers the box
        // however it is turned: a centre 3 away with extents (0, 3, 4) gives 3 + 5 = 8.
        reach = std::max(reach, (bounds.center - pivot).Magnitude() + bounds.extents.Magnitude());
    }
    return reach;
}
} // namespace

// A turntable draws again only when the car has moved visibly since its last picture (or that one
// has aged); a new texture or a changed look always draws.
bool CarRenderSystem::TurntableDue(CarRenderData& data, CarRenderSettings& settings, const Camera& camera,
                                   bool fresh)
{
    // Read after Render has applied height, tilt and yaw, so the comparison uses the pose the
    // picture would show.
    Transform& pivot = PivotOf(data);
    const TurntablePose pose{pivot.Position(), pivot.Rotation(), Time::UnscaledTime()};
    // The reach belongs to the car and serves all its requests. With no meshes it stays 0, so this
    // branch is taken each time and the picture is always drawn.
    if (fresh || data.Reach <= 0.0f)
        data.Reach = MeasureReach(*data.Container, pose.Position);
    else if (settings.RenderedPose())
    {
        const float distance = (camera.GetTransform().Position() - pose.Position).Magnitude();
        const float pixelsPerUnit =
            TurntableStep::PixelsPerUnit(static_cast<float>(settings.Size.Height), camera.FieldOfView(),
                                         distance, camera.Orthographic() ? camera.OrthographicSize() : 0.0f);
        // A skip leaves the stored pose as it was, so slow movement adds up against the last drawn
        // picture until it becomes visible.
        if (!TurntableStep::Visible(*settings.RenderedPose(), pose, data.Reach, pixelsPerUnit))
            return false;
    }
    settings.SetRenderedPose(pose);
    return true;
}

void CarRenderSystem::Render(CarRenderData& data, CarRenderSettings& settings)
{
    // Must be worked out before the texture is made below; afterwards a new texture could not be
    // told from an old one.
    const bool fresh = !settings.HaveRenderTexture() || settings.DataChanged;
    if (!settings.HaveRenderTexture())
    {
        auto texture = std::make_shared<RenderTexture>(settings.Size.Width, settings.Size.Height, 16);
        texture->SetFilter(FilterMode::Point);
        texture->SetName(data.ContainerName());
        settings.SetRenderTexture(texture);
        if (settings.RenderedCallback)
            settings.RenderedCallback(texture);
    }
    CarRenderAnimator* animator = data.CarRenderAnimator.Get();
    if (settings.RenderType == RenderType::PerFrame)
    {
        if (animator)
            animator->ApplyFramePose();
        // Runs even if the drawing is skipped further down, so the spin keeps its pace.
        settings.StepRotation(Time::UnscaledDeltaTime());
    }
    else if (animator)
    {
        // The car is shared, and a PerFrame request may have left it floating or tilted.
        animator->ApplyRestPose();
    }
    const Quaternion yaw = Quaternion::Euler(0.0f, settings.CurrentRotation(), 0.0f);
    data.Container->GetTransform().SetRotation(yaw);
    // The stage's one shadow serves every car, so it has to be turned again for each request.
    if (Transform* shadow = _shadow.Get())
        shadow->SetRotation(yaw);

    Camera& camera = *CameraFor(settings);
    // Skipping leaves the last picture in the texture and makes no callback. A changed request
    // gets past this, because fresh makes TurntableDue return true.
    if (settings.RenderType == RenderType::PerFrame && !TurntableDue(data, settings, camera, fresh))
        return;
    const std::shared_ptr<RenderTexture>& texture = settings.RenderTexture();
    // Requests share the stage cameras, so target and aspect are set for each picture and the
    // target is taken away again after the draw.
    camera.SetTargetTexture(texture);
    RenderTexture::SetActive(texture.get());
    // The casts keep the fraction: 300 by 200 gives 1.5, not 1. RenderCar has already ruled out a
    // height of zero.
    camera.SetAspect(static_cast<float>(settings.Size.Width) / static_cast<float>(settings.Size.Height));
    camera.Render();
    camera.SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
    if (settings.RenderedCallback)
        settings.RenderedCallback(texture);
    // An OnChange request now rests until its look, angle or size changes.
    settings.DataChanged = false;
}
