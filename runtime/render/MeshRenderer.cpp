/*
 * Turns an object's mesh and materials into draw items: CollectDraws finds the mesh through the
 * MeshFilter and hands the collector one item per submesh that has a material. The items hold
 * plain pointers to mesh and material, so both must stay alive as long as the items are used.
 */
#include "runtime/render/MeshRenderer.h"

#include "runtime/render/detail/DrawCollector.h"

namespace Runtime
{

namespace detail
{
void DrawCollector::Add(Mesh& mesh, uint32_t subMesh, Material& material, const Matrix4x4& objectToWorld,
                        int sortingOrder)
{
    Add(mesh, subMesh, material, objectToWorld, sortingOrder, objectToWorld.GetPosition());
}

void DrawCollector::Add(Mesh& mesh, uint32_t subMesh, Material& material, const Matrix4x4& objectToWorld,
                        int sortingOrder, Vector3 sortPosition)
{
    DrawItem& item = _items.emplace_back();
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &material;
    item.objectToWorld = objectToWorld;
    // Squared distance orders items the same way without a square root.
    item.distance = (sortPosition - _cameraPosition).SqrMagnitude();
    item.queue = material.RenderQueue();
    item.sortingOrder = sortingOrder;
    // Taken after the item is added, so the first one gets 1.
    item.sequence = static_cast<uint32_t>(_items.size());
}
} // namespace detail

Mesh* MeshRenderer::FindMesh() const
{
    // The found filter is kept; until there is one, each call searches again.
    if (!_filter)
        _filter = GetComponent<MeshFilter>();
    return _filter ? _filter->SharedMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const
{
    const Mesh* mesh = FindMesh();
    if (!mesh)
        return {GetTransform().Position(), Vector3::Zero()};
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::CollectDraws(detail::DrawCollector& collector, const Camera&)
{
    Mesh* mesh = FindMesh();
    if (!mesh)
        return;
    const Matrix4x4& model = GetTransform().LocalToWorldMatrix();
    const auto& materials = SharedMaterials();
    // Two submeshes with three materials give two draws; a submesh without a material gives none.
    const size_t count = std::min(materials.size(), mesh->SubMeshCount());
    for (size_t i = 0; i < count; ++i)
    {
        if (materials[i])
            collector.Add(*mesh, static_cast<uint32_t>(i), *materials[i], model, SortingOrder());
    }
}

} // namespace Runtime
