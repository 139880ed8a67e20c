#pragma once

#include "runtime/core/Component.h"
#include "runtime/render/Bounds.h"
#include "runtime/render/Material.h"

#include <memory>
#include <vector>

namespace Runtime
{

class Camera;
class Mesh;

namespace detail
{
class DrawCollector;
}

// Base of everything drawn with materials: mesh, sprite, particle and trail renderers. Material i
// draws submesh i. SharedMaterials are the assets as given; Materials() gives this renderer its own
// copies (made once, on first call), so changing them touches no other object.
class Renderer : public Component
{
public:
    ~Renderer() override;

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material instances (copied from the shared ones on first use).
    const std::vector<std::shared_ptr<Material>>& Materials();
    // The own instance of material 0 (made from the shared one on first use), or null without any.
    Material* GetMaterial();
    size_t MaterialCount() const { return _materials.size(); }

    // Draw order among transparent objects of the same queue: higher draws later (on top).
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World-space box around what this renderer draws.
    virtual Bounds WorldBounds() const = 0;
    // Adds this renderer's draws for the camera about to render (dynamic renderers build their
    // geometry here, facing that camera).
    virtual void CollectDraws(detail::DrawCollector& collector, const Camera& camera) = 0;

protected:
    Renderer() = default;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _instanced = false;
    int _sortingOrder = 0;
};

} // namespace Runtime
