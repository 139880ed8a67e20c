/*
 * Casts a ray down from the object each frame, after the updates, and places the shadow quad where
 * it hits. The same hit gives the quad's position, its tilt and its alpha, and with no ground in
 * reach the quad is hidden. Awake caches the renderer that the per-frame tint is written through.
 */
#include "game/race/effects/DynamicShadow.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Mathf.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/RaycastHit.h"
#include "runtime/render/Material.h"

using Runtime::Vector3;

void DynamicShadow::Awake()
{
    // Looked up by name only when no light was set. With none at all the shadow gets no sideways
    // push.
    if (!directionalLight)
        if (Runtime::GameObject* sun = Runtime::GameObject::Find("Directional Light Realtime"))
            directionalLight = sun->GetComponent<Runtime::Light>();
    if (shadowObjectTransform)
    {
        _renderer = shadowObjectTransform->GetGameObject().GetComponent<Runtime::MeshRenderer>();
        // Its own copy, tinted alone; the tint is written once now so later frames only update it.
        if (_renderer)
            if (Runtime::Material* material = _renderer->GetMaterial())
                material->SetColor(TintColor, shadowTintColor);
    }
}

float DynamicShadow::AlphaAt(float d) const
{
    // At the default range of 8, a height of 2 gives 1 - 0.25 = 0.75. A range of zero or less
    // gives 0, which avoids the division.
    return 1.0f - Runtime::Mathf::Clamp01(maxShadowDistance > 0.0f ? d / maxShadowDistance : 1.0f);
}

void DynamicShadow::LateUpdate()
{
    Runtime::Transform* quad = shadowObjectTransform.Get();
    if (!quad)
        return;
    Runtime::Transform& self = GetTransform();
    Runtime::RaycastHit hit;
    // The ray starts above the pivot, along the object's own up axis, so ground level with the
    // pivot or slightly above it is still hit. Its length counts from that raised start.
    const bool found = Runtime::Physics::Raycast(self.Position() + self.Up() * groundSearchOffset,
                                                 Vector3::Down(), hit, maxShadowDistance, groundLayerMask,
                                                 Runtime::QueryTriggerInteraction::Ignore);
    if (quad->GetGameObject().ActiveSelf() != found)
        quad->GetGameObject().SetActive(found);
    if (!found)
        return;
    const float d = (self.Position() - hit.point).Magnitude();
    // Lifted off the surface along its normal so the quad does not flicker against the ground.
    Vector3 position = hit.point + hit.normal * shadowOffGroundDistance;
    // Only the part of the light's direction that lies along the ground pushes the shadow, scaled
    // by height: a sun at 45° over flat ground gives about 0.71, so a height of 2 moves it about
    // 1.41.
    if (Runtime::Light* light = directionalLight.Get())
        position += Vector3::ProjectOnPlane(light->GetTransform().Forward(), hit.normal) * d;
    quad->SetPosition(position);
    Vector3 along = Vector3::ProjectOnPlane(self.Forward(), hit.normal);
    // With the nose within 30° of the ground's normal, the projected forward axis is shorter than
    // 0.5 and makes a poor heading, so the right axis stands in for it.
    if (along.Magnitude() < 0.5f)
        along = Vector3::ProjectOnPlane(self.Right(), hit.normal);
    quad->SetRotation(Runtime::Quaternion::LookRotation(along, hit.normal));
    // The computed alpha replaces the tint's own alpha; only its red, green and blue are kept.
    if (Runtime::MeshRenderer* renderer = _renderer.Get())
        if (Runtime::Material* material = renderer->GetMaterial())
            material->SetColor(TintColor, Runtime::Color(shadowTintColor.r, shadowTintColor.g,
                                                         shadowTintColor.b, AlphaAt(d)));
}
