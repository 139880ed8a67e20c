#pragma once

#include "runtime/core/Component.h"
#include "runtime/render/Mesh.h"

#include <memory>

namespace Runtime
{

// The mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component
{
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh)
    {
        _mesh = std::move(mesh);
        _instanced = false;
    }
    // This object's own copy of the mesh, made on first call, for editing without touching others.
    Mesh* GetMesh()
    {
        if (_mesh && !_instanced)
        {
            _mesh = std::make_shared<Mesh>(*_mesh);
            _instanced = true;
        }
        return _mesh.get();
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _instanced = false;
};

} // namespace Runtime
