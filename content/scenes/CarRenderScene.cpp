/*
 * Sets up the place where cars are pictured for the menus, in two parts. CarRenderSystemTemplate
 * creates the lasting system object, and BuildStage later fills a separate scene with light,
 * floor, shadow and cameras and reports them to that system. Both place their objects from
 * StageOrigin, so the car and the stage line up. The system has to exist before the stage is
 * built, or the cameras are not handed over.
 */
#include "content/scenes/CarRenderScene.h"

#include "content/templates/CarRenderTemplate.h"
#include "game/previews/CarRenderSystem.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"

using namespace Runtime;

namespace
{
const Vector3 StageOrigin{0.0f, 2000.0f, 0.0f};
// The car models' wheels touch 0.6 m below their origin.
constexpr float Ground = -0.6f;
const Color Backdrop{0.13f, 0.15f, 0.19f, 1.0f};

// Makes a horizontal quad centred on its origin, facing up. The sizes are half extents, so 30 by
// 30 gives a floor 60 m square.
std::shared_ptr<Mesh> FlatQuad(const char* name, float halfWidth, float halfLength)
{
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices({Vector3(-halfWidth, 0, -halfLength), Vector3(-halfWidth, 0, halfLength),
                       Vector3(halfWidth, 0, halfLength), Vector3(halfWidth, 0, -halfLength)});
    mesh->SetUVs({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    mesh->SetNormals({Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Up()});
    // The corners run clockwise seen from above, and the two triangles share the diagonal from 0
    // to 2. Another order would turn the quad's face downwards.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

// The position is relative to the stage, and a positive pitch looks down. The whole-car camera is
// 2.3 up and 10 back with a pitch of 12 degrees; it drops about 2.1 over that distance and so
// looks at a point just above the car's origin.
Camera& StageCamera(Scene& scene, const char* name, Vector3 position, float pitch, float fieldOfView)
{
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetPosition(StageOrigin + position);
    go.GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f});
    auto& camera = go.AddComponent<Camera>();
    camera.SetFieldOfView(fieldOfView);
    camera.SetNearClipPlane(0.5f);
    // Far enough for the backdrop, whose far edge is about 40 m from the whole-car camera, and
    // much too short to reach a track 2000 m below.
    camera.SetFarClipPlane(60.0f);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Backdrop);
    // The painted shadow quad stands in for real shadows under the car.
    camera.SetRenderShadows(false);
    // Drawn only when the system asks for a picture.
    camera.SetEnabled(false);
    return camera;
}

void BuildStage(Scene& scene)
{
    GameObject& light = scene.CreateGameObject("Stage Light");
    light.GetTransform().SetPosition(StageOrigin);
    light.GetTransform().SetRotation(Quaternion::Euler(40.0f, -35.0f, 0.0f));
    light.AddComponent<Light>();

    GameObject& floor = scene.CreateGameObject("Backdrop");
    // The floor lies 2 cm below the wheels and the shadow 1 cm above their contact height. The 3
    // cm between them keep the two quads from flickering.
    floor.GetTransform().SetPosition(StageOrigin + Vector3(0, Ground - 0.02f, 0));
    floor.AddComponent<MeshFilter>(FlatQuad("Backdrop", 30.0f, 30.0f));
    auto floorMaterial = std::make_shared<Material>("Standard");
    floorMaterial->SetMainColor(Color(0.21f, 0.24f, 0.3f, 1.0f));
    floor.AddComponent<MeshRenderer>(std::move(floorMaterial));

    GameObject& shadow = scene.CreateGameObject("Shadow");
    shadow.GetTransform().SetPosition(StageOrigin + Vector3(0, Ground + 0.01f, 0));
    shadow.AddComponent<MeshFilter>(FlatQuad("StageShadow", 1.35f, 2.6f));
    auto shadowMaterial = std::make_shared<Material>("Blob Shadow");
    shadowMaterial->SetColor("_ShadowColor", Color(0.3f, 0.3f, 0.35f, 1.0f));
    shadow.AddComponent<MeshRenderer>(std::move(shadowMaterial));

    Camera& whole = StageCamera(scene, "WholeCarCamera", {0.0f, 2.3f, -10.0f}, 12.0f, 34.0f);
    Camera& closeUp = StageCamera(scene, "CloseUpOnCarCamera", {0.0f, 1.4f, -6.0f}, 10.0f, 30.0f);
    // Without the system the stage is still built, but nothing switches its cameras on, as they
    // start disabled.
    if (CarRenderSystem* system = CarRenderSystem::Instance())
        system->SetStage(&whole, &closeUp, &shadow.GetTransform());
}
} // namespace

void RegisterCarRenderScene()
{
    SceneManager::Register(CarRenderSystem::SceneName, BuildStage);
}

GameObject& CarRenderSystemTemplate(Scene& scene)
{
    GameObject& go = scene.CreateGameObject("CarRenderSystem");
    go.GetTransform().SetPosition(StageOrigin);
    go.AddComponent<CarRenderSystem>().SetCarPresenterTemplate(CarRenderTemplate);
    return go;
}
