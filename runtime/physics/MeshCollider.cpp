/*
 * Holds a shared triangle mesh and describes it to the physics scene, registering the collider
 * again when a mesh is set.
 */
#include "runtime/physics/MeshCollider.h"

namespace Runtime
{

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh)
{
    // Nothing is compared here, so setting the same mesh again also goes through Refresh.
    _mesh = std::move(mesh);
    Refresh();
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int32_t> indices)
{
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    SetSharedMesh(std::move(mesh));
}

detail::ColliderDesc MeshCollider::DescribeShape() const
{
    detail::ColliderDesc desc;
    desc.type = detail::ShapeType::Mesh;
    desc.mesh = _mesh;
    return desc;
}

} // namespace Runtime
