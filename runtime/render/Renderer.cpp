/*
 * Lists a renderer in the registry while it is enabled and manages its materials. One list holds
 * either the shared materials or this renderer's copies, and a flag tells which. Setting shared
 * materials clears the flag, so the next Materials() call copies again.
 */
#include "runtime/render/Renderer.h"

#include "runtime/core/Engine.h"
#include "runtime/render/detail/RenderRegistry.h"

namespace Runtime
{

namespace detail
{
RenderRegistry& RenderRegistry::Get()
{
    return Engine::CurrentState<RenderRegistry>();
}
} // namespace detail

Renderer::~Renderer()
{
    // Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
    // registry.
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().renderers, static_cast<Renderer*>(this));
}

void Renderer::OnEnable()
{
    detail::RenderRegistry::Add(detail::RenderRegistry::Get().renderers, static_cast<Renderer*>(this));
}

void Renderer::OnDisable()
{
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().renderers, static_cast<Renderer*>(this));
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    _materials = std::move(materials);
    _instanced = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials[0] = std::move(material);
    _instanced = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials()
{
    if (!_instanced)
    {
        for (auto& material : _materials)
        {
            // Null slots stay null and keep their place, since material i belongs to submesh i.
            if (material)
            {
                material = std::make_shared<Material>(*material);
                material->SetName(material->Name() + " (Instance)");
            }
        }
        _instanced = true;
    }
    return _materials;
}

Material* Renderer::GetMaterial()
{
    const auto& materials = Materials();
    // Null also when slot 0 itself is empty; otherwise the renderer keeps ownership.
    return materials.empty() ? nullptr : materials[0].get();
}

} // namespace Runtime
