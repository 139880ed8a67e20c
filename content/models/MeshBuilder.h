#pragma once

#include "runtime/math/Color32.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime
{
class Mesh;
}

// Flat-shaded low-poly shapes gathered into one mesh, one submesh per material slot. Faces wind
// clockwise seen from outside.
class MeshBuilder
{
public:
    explicit MeshBuilder(size_t slots) : _slots(slots) {}

    void SetSlot(size_t slot) { _slot = slot; }
    void SetColor(Runtime::Color32 color) { _color = color; }

    // a, b, c, d clockwise as seen from the side the face shows.
    void Quad(Runtime::Vector3 a, Runtime::Vector3 b, Runtime::Vector3 c, Runtime::Vector3 d);
    void Triangle(Runtime::Vector3 a, Runtime::Vector3 b, Runtime::Vector3 c);
    // A box whose top face may be narrower and shorter than its bottom (a frustum), top shifted
    // along z by topShift.
    void Frustum(Runtime::Vector3 bottomCenter, Runtime::Vector3 bottomSize, Runtime::Vector2 topSize,
                 float height, float topShift = 0.0f);
    void Box(Runtime::Vector3 center, Runtime::Vector3 size);
    // A cylinder along x (wheels, nozzles along z with the rotation).
    void Cylinder(Runtime::Vector3 center, float radius, float length, int segments,
                  Runtime::Quaternion rotation = Runtime::Quaternion::Identity());

    std::shared_ptr<Runtime::Mesh> Build(std::string name) const;
    size_t TriangleCount() const;

private:
    struct Vertex
    {
        Runtime::Vector3 Position;
        Runtime::Vector3 Normal;
        Runtime::Color32 Color;
    };

    size_t _slots;
    size_t _slot = 0;
    Runtime::Color32 _color{255, 255, 255, 255};
    std::vector<Vertex> _vertices;
    std::vector<std::vector<uint32_t>> _indices = std::vector<std::vector<uint32_t>>(_slots);
};
