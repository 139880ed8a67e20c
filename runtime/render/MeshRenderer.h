#pragma once

#include "runtime/core/Ref.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/Renderer.h"

namespace Runtime
{

// Draws the MeshFilter's mesh on the same object: submesh i with material i.
class MeshRenderer final : public Renderer
{
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    explicit MeshRenderer(std::vector<std::shared_ptr<Material>> materials)
    {
        SetSharedMaterials(std::move(materials));
    }

    Bounds WorldBounds() const override;
    void CollectDraws(detail::DrawCollector& collector, const Camera& camera) override;

private:
    Mesh* FindMesh() const;

    mutable Ref<MeshFilter> _filter;
};

} // namespace Runtime
