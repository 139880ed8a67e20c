#pragma once

#include "runtime/render/Gradient.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Renderer.h"

#include <vector>

namespace Runtime
{

// A ribbon left behind the object: a point is dropped whenever it has moved MinVertexDistance, and
// each point lives Time seconds. Width and colour run from the head (0) to the tail (1). Points
// live in a ring sized once from Time and the expected frame rate; drawing rebuilds one reused mesh
// facing the camera. Uses material 0 (a transparent or particle shader).
class TrailRenderer final : public Renderer
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    TrailRenderer();

    void LateUpdate() override;

    float time = 1.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Gradient colorGradient;
    // While false, no new points are added; the existing ones still fade out.
    bool emitting = true;

    void Clear() { _count = 0; }
    int PositionCount() const { return static_cast<int>(_count); }
    Vector3 GetPosition(int index) const;

    Bounds WorldBounds() const override;
    void CollectDraws(detail::DrawCollector& collector, const Camera& camera) override;

private:
    struct Point
    {
        Vector3 position;
        float born;
    };
    const Point& At(size_t i) const { return _points[(_head + _points.size() - 1 - i) % _points.size()]; }
    void Push(Vector3 position, float now);

    // Ring buffer, newest at _head − 1.
    std::vector<Point> _points;
    size_t _head = 0;
    size_t _count = 0;
    Mesh _mesh{"Trail"};
};

} // namespace Runtime
