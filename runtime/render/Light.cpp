/*
 * Keeps the registry's list of lights in step with the component: enabling adds the light,
 * disabling or destroying it removes it.
 */
#include "runtime/render/Light.h"

#include "runtime/render/detail/RenderRegistry.h"

namespace Runtime
{

Light::~Light()
{
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().lights, this);
}

void Light::OnEnable()
{
    detail::RenderRegistry::Add(detail::RenderRegistry::Get().lights, this);
}

void Light::OnDisable()
{
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().lights, this);
}

} // namespace Runtime
