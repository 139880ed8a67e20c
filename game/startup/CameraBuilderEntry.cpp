/*
 * Builds the race camera, with the player car's entry declared as its requirement and the car
 * injected under "Player". Build creates the rig from the first template at the car's pose, then
 * searches it for its parts. It gives them the car, the race, the controls and the nitro module as
 * far as the container holds them, and registers the camera and the splash effect there. It ends
 * in either InitializeFailed or Initialized.
 */
#include "game/startup/CameraBuilderEntry.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/race/Race.h"
#include "game/race/camera/CameraController.h"
#include "game/race/camera/CameraSpeedEffect.h"
#include "game/race/camera/FOVController.h"
#include "game/race/effects/CameraSplashEffect.h"
#include "game/startup/PlayerCarBuilderEntry.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"

using namespace Hollowpine::Core::Architecture;

namespace
{
// Searches depth first, the object itself before its children, so the first match in hierarchy
// order wins; null when the whole tree has none.
template <class T> T* FindInChildren(Runtime::Transform& root)
{
    if (T* found = root.GetGameObject().GetComponent<T>())
        return found;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (T* found = FindInChildren<T>(root.GetChild(i)))
            return found;
    return nullptr;
}
} // namespace

const InitializeRequire* CameraBuilderEntry::GetInitializeRequire() const
{
    // Static, so the table is built on the first call and the returned pointer stays valid
    // afterwards.
    static const InitializeRequire table = InitializeRequire::Of<CameraBuilderEntry, PlayerCarBuilderEntry>();
    return &table;
}

const MemberTable& CameraBuilderEntry::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CameraBuilderEntry>({
        Field("_carTransform", &CameraBuilderEntry::_carTransform, MemberAccess::Private,
              InjectAttribute("Player")),
        Field("_carRigidbody", &CameraBuilderEntry::_carRigidbody, MemberAccess::Private,
              InjectAttribute("Player")),
    });
    return table;
}

void CameraBuilderEntry::Initialize()
{
    StartRoutine(Build());
}

Runtime::Routine CameraBuilderEntry::Build()
{
    // A race without its camera cannot be played: each missing piece fails the entry.
    Runtime::Transform* car = _carTransform.Get();
    // Checked before front() below, which must not be called on an empty vector.
    if (_followPrefabs.empty() || !car)
    {
        InitializeFailed(_followPrefabs.empty() ? "no camera template" : "no player car");
        co_return;
    }
    Runtime::GameObject& rig = _followPrefabs.front()(car->Position(), car->Rotation());
    Runtime::Camera* camera = FindInChildren<Runtime::Camera>(rig.GetTransform());
    auto* splash = FindInChildren<CameraSplashEffect>(rig.GetTransform());
    if (!camera || !splash)
    {
        InitializeFailed(!camera ? "the camera template has no camera"
                                 : "the camera template has no splash effect");
        co_return;
    }
    IOCContainer& container = Container();
    // Looked up on the rig's root only, unlike the other parts, and optional: a rig without a
    // controller still completes.
    if (auto* controller = rig.GetComponent<CameraController>())
    {
        controller->SetTarget(*car, _carRigidbody.Get());
        if (container.Contains<Race>())
            controller->SetRace(container.GetShared<Race>());
    }
    container.Set<Runtime::Camera>(camera, "Main");
    // Contains is asked before Get, and null is passed when no controls are registered. The nitro
    // module below is treated the same way.
    if (auto* fov = FindInChildren<FOVController>(rig.GetTransform()))
        fov->SetCarControls(container.Contains<SimpleCarControls>() ? container.Get<SimpleCarControls>()
                                                                    : nullptr);
    if (auto* speed = FindInChildren<CameraSpeedEffect>(rig.GetTransform()))
        speed->SetNitroModule(container.Contains<CarNitroModule>() ? container.Get<CarNitroModule>()
                                                                   : nullptr);
    container.Set(*splash);
    // Success is reported a frame after the registrations, so whoever waits for this entry finds
    // the "Main" camera and the splash effect in the container.
    co_await Runtime::NextFrame();
    Initialized();
}
