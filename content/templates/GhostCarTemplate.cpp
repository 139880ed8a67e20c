/*
 * Assembles a ghost car: a kinematic root on the car layer, its ModulesController, then the
 * visible body with ghost graphics and the profile display. The shorter overload only fills in the
 * active scene.
 */
#include "content/templates/GhostCarTemplate.h"

#include "content/support/CarLayer.h"
#include "content/templates/CarBodyTemplate.h"
#include "content/templates/CarGraphicsTemplate.h"
#include "content/templates/GhostProfileDisplayTemplate.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/Rigidbody.h"

using namespace Runtime;

GameObject& GhostCarTemplate(Scene& scene, Vector3 position, Quaternion rotation)
{
    return Instantiate(
        [&]() -> GameObject&
        {
            GameObject& root = scene.CreateGameObject("GhostCar");
            root.SetLayer(CarLayer());
            root.GetTransform().SetPosition(position);
            root.GetTransform().SetRotation(rotation);
            // Must come before the graphics, which look up the Rigidbody on the root.
            Rigidbody& body = root.AddComponent<Rigidbody>();
            // Kinematic and free of gravity, so collisions and forces do not push the ghost; it
            // moves only when its position is set.
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            root.AddComponent<ModulesController>();
            // The new body's root is passed straight on, to carry the view and presenter.
            AddGhostCarGraphics(root, CarBodyTemplate(scene, root.GetTransform()));
            GhostProfileDisplayTemplate(scene, root.GetTransform());
            return root;
        });
}

GameObject& GhostCarTemplate(Vector3 position, Quaternion rotation)
{
    return GhostCarTemplate(SceneManager::GetActiveScene(), position, rotation);
}
