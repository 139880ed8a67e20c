#pragma once

#include "runtime/physics/Collider.h"
#include "runtime/physics/CollisionMesh.h"

#include <memory>

namespace Runtime
{

// A triangle mesh for static geometry (tracks, walls). On a kinematic body it moves with the body;
// it does not take part in a dynamic body's motion. A mesh without valid triangles stays out of the
// world, with a warning.
class MeshCollider final : public Collider
{
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : _mesh(std::move(mesh)) {}

    const std::shared_ptr<const CollisionMesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int32_t> indices);

protected:
    detail::ColliderDesc DescribeShape() const override;

private:
    std::shared_ptr<const CollisionMesh> _mesh;
};

} // namespace Runtime
