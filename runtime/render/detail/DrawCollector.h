#pragma once

#include "runtime/math/Matrix4x4.h"
#include "runtime/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Runtime
{
class Material;
class Mesh;
} // namespace Runtime

namespace Runtime::detail
{

// One submesh with one material; pointers borrow for the camera pass they were collected in.
struct DrawItem
{
    Mesh* mesh = nullptr;
    uint32_t subMesh = 0;
    Material* material = nullptr;
    Matrix4x4 objectToWorld;
    float distance = 0.0f;
    int queue = 0;
    int sortingOrder = 0;
    uint32_t sequence = 0;
};

// Gathers a camera's draws. Storage is kept between passes: no allocation once warmed up.
class DrawCollector
{
public:
    void Begin(Vector3 cameraPosition)
    {
        _cameraPosition = cameraPosition;
        _items.clear();
    }
    // Transparent draws sort by the distance of `sortPosition` (the matrix's origin when not given).
    void Add(Mesh& mesh, uint32_t subMesh, Material& material, const Matrix4x4& objectToWorld,
             int sortingOrder);
    void Add(Mesh& mesh, uint32_t subMesh, Material& material, const Matrix4x4& objectToWorld,
             int sortingOrder, Vector3 sortPosition);
    std::vector<DrawItem>& Items() { return _items; }
    Vector3 CameraPosition() const { return _cameraPosition; }

private:
    Vector3 _cameraPosition;
    std::vector<DrawItem> _items;
};

} // namespace Runtime::detail
