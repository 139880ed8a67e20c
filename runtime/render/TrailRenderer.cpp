/*
 * Records where the object has been in a fixed ring of timed points and turns them into a ribbon
 * that faces the camera. LateUpdate first drops expired points from the old end, then pushes a new
 * one when the object has moved far enough. CollectDraws rebuilds the whole mesh from what is
 * left, with the object's present position as an extra head while emitting. Both rely on At
 * counting back from the newest point, so expired points sit together at the high indices.
 */
#include "runtime/render/TrailRenderer.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/render/Camera.h"
#include "runtime/render/detail/DrawCollector.h"

#include <algorithm>

namespace Runtime
{

namespace
{
// Room for a point every frame at 120 frames per second for 4 s; older points are overwritten.
constexpr size_t CAPACITY = 480;
} // namespace

TrailRenderer::TrailRenderer()
{
    // Sized rather than reserved: Push assigns by index, and At takes a remainder by the size,
    // which must not be zero.
    _points.resize(CAPACITY);
    _mesh.EditVertices().reserve(CAPACITY * 2);
    _mesh.EditNormals().reserve(CAPACITY * 2);
    _mesh.EditUVs().reserve(CAPACITY * 2);
    _mesh.EditColors().reserve(CAPACITY * 2);
    _mesh.EditIndices().reserve(CAPACITY * 6);
    SetSharedMaterial(std::make_shared<Material>("Particles/Alpha Blended"));
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= _count)
        return Vector3::Zero();
    // Index 0 is the oldest, as callers walking a trail expect.
    return At(_count - 1 - static_cast<size_t>(index)).position;
}

void TrailRenderer::Push(Vector3 position, float now)
{
    // Once the ring is full, _head rests on the oldest point, so this write replaces it and _count
    // stays at the size. After slot 479 of 480, _head wraps to 0.
    _points[_head] = {position, now};
    _head = (_head + 1) % _points.size();
    _count = std::min(_count + 1, _points.size());
}

void TrailRenderer::LateUpdate()
{
    const float now = Time::Seconds();
    // Points older than `time` fall off the tail.
    while (_count > 0 && now - At(_count - 1).born > time)
        --_count;
    if (!emitting)
        return;
    const Vector3 position = GetTransform().Position();
    // Squared lengths are compared to avoid a root: the default distance of 0.1 becomes 0.01.
    if (_count == 0 || (position - At(0).position).SqrMagnitude() >= minVertexDistance * minVertexDistance)
        Push(position, now);
}

Bounds TrailRenderer::WorldBounds() const
{
    if (_count == 0)
        return {GetTransform().Position(), Vector3::Zero()};
    Bounds b{At(0).position, Vector3::Zero()};
    for (size_t i = 1; i < _count; ++i)
        b.Encapsulate(At(i).position);
    // The ribbon reaches half its width to either side of a point, so the larger end width is
    // ample padding.
    const float pad = std::max(startWidth, endWidth);
    b.extents += Vector3::One() * pad;
    return b;
}

void TrailRenderer::CollectDraws(detail::DrawCollector& collector, const Camera& camera)
{
    const auto& materials = SharedMaterials();
    // The head follows the object between dropped points.
    const size_t count = _count + (emitting ? 1 : 0);
    if (count < 2 || materials.empty() || !materials[0])
        return;
    const Vector3 eye = camera.GetTransform().Position();
    const float now = Time::Seconds();
    const Vector3 headPosition = GetTransform().Position();
    // While emitting, index 0 is the live head and ring point k moves to k + 1; otherwise the
    // indices match the ring.
    const auto point = [&](size_t i)
    { return emitting ? (i == 0 ? headPosition : At(i - 1).position) : At(i).position; };
    const auto age = [&](size_t i)
    {
        const float born = emitting ? (i == 0 ? now : At(i - 1).born) : At(i).born;
        // Age as a share of the lifetime: 0.25 s into a `time` of 1 gives 0.25. A lifetime of zero
        // skips the division and counts as fully aged.
        return time > 0.0f ? std::clamp((now - born) / time, 0.0f, 1.0f) : 1.0f;
    };

    auto& vertices = _mesh.EditVertices();
    auto& normals = _mesh.EditNormals();
    auto& uvs = _mesh.EditUVs();
    auto& colors = _mesh.EditColors();
    auto& indices = _mesh.EditIndices();
    vertices.resize(count * 2);
    normals.resize(count * 2);
    uvs.resize(count * 2);
    colors.resize(count * 2);
    indices.resize((count - 1) * 6);
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3 p = point(i);
        // The last point has no successor, so it reuses the direction of the segment before it.
        const Vector3 along = i + 1 < count ? point(i + 1) - p : p - point(i - 1);
        const Vector3 toEye = eye - p;
        Vector3 side = Vector3::Cross(along, toEye).Normalized();
        // The cross product vanishes when the segment points at the eye or has no length, as when
        // the head still sits on the newest point.
        if (side.SqrMagnitude() == 0.0f)
            side = Vector3::Right();
        const float t = age(i);
        const float width = startWidth + (endWidth - startWidth) * t;
        vertices[i * 2] = p - side * (width * 0.5f);
        vertices[i * 2 + 1] = p + side * (width * 0.5f);
        const Vector3 n = toEye.Normalized();
        normals[i * 2] = normals[i * 2 + 1] = n;
        uvs[i * 2] = {t, 0};
        uvs[i * 2 + 1] = {t, 1};
        colors[i * 2] = colors[i * 2 + 1] = Color32(colorGradient.Evaluate(t));
    }
    for (size_t i = 0; i + 1 < count; ++i)
    {
        // Points i and i + 1 own vertices a to a + 3; the two triangles share the diagonal from a
        // to a + 3.
        const uint32_t a = static_cast<uint32_t>(i * 2);
        const size_t at = i * 6;
        indices[at] = a;
        indices[at + 1] = a + 1;
        indices[at + 2] = a + 3;
        indices[at + 3] = a;
        indices[at + 4] = a + 3;
        indices[at + 5] = a + 2;
    }
    _mesh.SetSingleSubMesh();
    // The vertices are already in world space, hence the identity matrix.
    collector.Add(_mesh, 0, *materials[0], Matrix4x4::Identity(), SortingOrder(), headPosition);
}

} // namespace Runtime
