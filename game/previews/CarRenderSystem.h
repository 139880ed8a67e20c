#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "game/previews/CarRenderData.h"
#include "game/previews/CarRenderSettings.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Runtime
{
class Scene;
}

// The menus' car pictures. One hidden car instance per distinct (car data, avatar) pair, compared by
// identity, however many pictures show it; one render texture per request. The stage (cameras,
// light, backdrop, shadow) is the scene "CarRenderSystem", loaded additively once something asks.
// Hidden cars wait 100 units below the stage, inactive while nothing renders them.
class CarRenderSystem : public Hollowpine::Core::Architecture::SingletonComponent<CarRenderSystem>
{
public:
    static constexpr const char* SceneName = "CarRenderSystem";

    // Builds a car instance in the scene: a root carrying a CarObjectPresenter (on it or below) and a
    // CarRenderAnimator.
    using CarPresenterTemplate = std::function<Runtime::GameObject&(Runtime::Scene&)>;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetCarPresenterTemplate(CarPresenterTemplate carTemplate)
    {
        _carPresenterTemplate = std::move(carTemplate);
    }
    // Set by the stage scene when it loads.
    void SetStage(Runtime::Camera* wholeCarCamera, Runtime::Camera* closeUpOnCarCamera,
                  Runtime::Transform* shadow);

    // A new request; renderID gets its id (from 1, never reused). The callback receives the texture
    // when it is made and after every render.
    void EnqueueRender(int& renderID, std::shared_ptr<Montaro::Models::Application::CarData> carData,
                       std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar,
                       RenderType renderType, CameraType cameraType, RenderSize renderSize,
                       RenderedCallback onRenderTextureCreated, bool activeRender);
    // Ends a request and, with its last request, the car instance. renderID is −1 afterwards, whether
    // the request was known or not.
    void DequeueRender(int& renderID, const std::shared_ptr<Montaro::Models::Application::CarData>& carData);
    // A new size drops the texture; one of the new size follows at the next render.
    void SetRenderSize(int renderID, RenderSize size);
    void RotateRender(int renderID, float delta);
    void SetRenderActive(int renderID, bool state);
    void PlayShowAnimationOnRender(const std::shared_ptr<Montaro::Models::Application::CarData>& carData);

    const std::map<int, std::shared_ptr<CarRenderSettings>>& RenderSettings() const
    {
        return _renderSettings;
    }
    const std::vector<std::unique_ptr<CarRenderData>>& RenderQueue() const { return _renderQueue; }
    bool SceneLoaded() const { return _sceneLoaded; }

private:
    CarRenderData& FindOrCreate(const std::shared_ptr<Montaro::Models::Application::CarData>& carData,
                                const std::shared_ptr<Montaro::Models::Application::UserAvatar>& userAvatar);
    std::unique_ptr<CarRenderData>
    Create(std::shared_ptr<Montaro::Models::Application::CarData> carData,
           std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar);
    void Release(CarRenderData& data);
    void EnsureStage();
    void RenderCar(CarRenderData& data);
    void Render(CarRenderData& data, CarRenderSettings& settings);
    static bool TurntableDue(CarRenderData& data, CarRenderSettings& settings, const Runtime::Camera& camera,
                             bool fresh);
    Runtime::Camera* CameraFor(const CarRenderSettings& settings) const;
    static void Rename(CarRenderData& data);

    CarPresenterTemplate _carPresenterTemplate;
    Runtime::Ref<Runtime::Transform> _shadow;
    Runtime::Ref<Runtime::Camera> _wholeCarCamera;
    Runtime::Ref<Runtime::Camera> _closeUpOnCarCamera;
    std::map<int, std::shared_ptr<CarRenderSettings>> _renderSettings;
    std::vector<std::unique_ptr<CarRenderData>> _renderQueue;
    bool _sceneLoaded = false;
    int _lastRenderID = 0;
    Runtime::ScopedSubscription _sceneUnloaded;
};
