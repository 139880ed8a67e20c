/*
 * Waits for the player's car to be registered in the global container, then builds a jointed
 * antenna on it. Mount sets up a chain of data: a follower object tracks the car's motion,
 * AntenaAnimation reads that object, and AntennaBend moves the joints. The last two share one
 * AnimatorParameters component on the antenna's base, so both must point to the same one.
 */
#include "content/tracks/dressing/PlayerCarAntenna.h"

#include "content/models/MeshBuilder.h"
#include "content/tracks/dressing/AntennaBend.h"
#include "content/tracks/dressing/InterpolatedFollower.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/effects/AntenaAnimation.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"

#include <memory>

using Runtime::GameObject;
using Runtime::Vector3;

namespace
{
constexpr const char* GraphicsID = "PlayerGraphics";
constexpr const char* CarID = "Player";
constexpr int Joints = 4;
constexpr float JointLength = 0.28f;

GameObject& Child(Runtime::Transform& parent, const char* name)
{
    GameObject& go = parent.GetGameObject().GetScene().CreateGameObject(name);
    go.GetTransform().SetParent(&parent, false);
    return go;
}

// The box is raised by half its length so that the origin sits at its lower end, where the joint
// turns. The last segment also carries a red knob.
std::shared_ptr<Runtime::Mesh> Segment(bool tip)
{
    MeshBuilder b(1);
    b.SetColor({30, 30, 34, 255});
    b.Box(Vector3(0, JointLength * 0.5f, 0), Vector3(0.035f, JointLength, 0.035f));
    if (tip)
    {
        b.SetColor({230, 40, 40, 255});
        b.Box(Vector3(0, JointLength, 0), Vector3(0.07f, 0.07f, 0.07f));
    }
    return b.Build(tip ? "AntennaTip" : "AntennaSegment");
}
} // namespace

Runtime::Transform& PlayerCarAntenna::Mount(Runtime::Transform& body, Runtime::Transform& car)
{
    GameObject& base = Child(body, "Antenna");
    // On the rear deck, right-hand side, ahead of any wing.
    base.GetTransform().SetLocalPosition(Vector3(0.62f, 0.08f, -1.3f));
    // The control object rides with the car between physics steps, turned so its x axis runs along
    // the car and z to its left: "backFront" follows the car's surge, "leftRight" its sway.
    GameObject& control = car.GetGameObject().GetScene().CreateGameObject("AntennaControl");
    // The control object is not parented to the car: the follower writes its position and rotation
    // itself each frame.
    auto& follower = control.AddComponent<InterpolatedFollower>();
    follower._target = &car;
    follower._rotationOffset = Runtime::Quaternion::Euler(0.0f, -90.0f, 0.0f);

    auto material = std::make_shared<Runtime::Material>("Standard");
    auto& animator = base.AddComponent<AnimatorParameters>();
    auto& bend = base.AddComponent<AntennaBend>();
    bend._responsiveness = 7.0f;
    bend._animator = &animator;
    Runtime::Transform* parent = &base.GetTransform();
    // Each joint is a child of the one before, so bending one carries along all those above it.
    // The first sits on the base and the others 0.28 above their parent, which makes 4 * 0.28 =
    // 1.12 in all. _joints is filled from the root to the tip.
    for (int i = 0; i < Joints; ++i)
    {
        GameObject& joint = Child(*parent, "AntennaJoint");
        if (i > 0)
            joint.GetTransform().SetLocalPosition(Vector3(0, JointLength, 0));
        joint.AddComponent<Runtime::MeshFilter>(Segment(i == Joints - 1));
        joint.AddComponent<Runtime::MeshRenderer>(material);
        bend._joints.emplace_back(&joint.GetTransform());
        parent = &joint.GetTransform();
    }
    auto& sway = base.AddComponent<AntenaAnimation>();
    sway._controlTransform = &control.GetTransform();
    sway._animator = &animator;
    // Speed leans it back a little, surging and braking swing it, a turn or a slide throws it
    // outwards.
    sway._backFrontCoeffs = {0.006f, 0.025f, 0.0005f};
    sway._leftRightCoeffs = {-0.03f, -0.03f, -0.0005f};
    return base.GetTransform();
}

void PlayerCarAntenna::Update()
{
    // The container or either transform may not be there yet; returning while still enabled means
    // the next frame tries again.
    const std::shared_ptr<IOCContainer> global = IOCContainer::Global();
    if (!global || !global->Contains<Runtime::Transform>(GraphicsID) ||
        !global->Contains<Runtime::Transform>(CarID))
        return;
    Runtime::Transform* body = global->Get<Runtime::Transform>(GraphicsID);
    Runtime::Transform* car = global->Get<Runtime::Transform>(CarID);
    if (body && car)
        Mount(*body, *car);
    // Once both entries exist the work is over, and staying enabled would mount another antenna
    // every frame.
    SetEnabled(false);
}
