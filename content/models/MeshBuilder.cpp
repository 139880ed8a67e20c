/*
 * Collects coloured, flat-shaded faces and turns them into a mesh with one submesh per slot. The
 * solids are made of Quad and Triangle, which append vertices to one common list and indices to
 * the current slot's list. The slot and colour set at the time of a call apply to the faces it
 * adds, so set them first and call Build last.
 */
#include "content/models/MeshBuilder.h"

#include "runtime/render/Mesh.h"

#include <cmath>
#include <numbers>

using Runtime::Vector3;

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c)
{
    // The corner order decides which way the normal points; swapping two corners turns it round.
    const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
    // Taken before the push, so it is the index of the first new vertex. Vertices are not shared
    // between faces, which keeps the edges hard.
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (Vector3 p : {a, b, c})
        _vertices.push_back(Vertex{p, normal, _color});
    _indices[_slot].insert(_indices[_slot].end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // a, b and c make no triangle when two of them coincide, as on the front of a frustum with
    // zero bottom width; the other half then supplies the normal.
    if (normal.Magnitude() < 1e-8f)
        normal = Vector3::Cross(c - a, d - a);
    normal = normal.Normalized();
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (Vector3 p : {a, b, c, d})
        _vertices.push_back(Vertex{p, normal, _color});
    _indices[_slot].insert(_indices[_slot].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Only x and z of bottomSize count, and topSize.y is the top's depth along z. Each side joins two
// parallel edges, so it stays flat whatever the top's size and shift.
void MeshBuilder::Frustum(Vector3 bottomCenter, Vector3 bottomSize, Runtime::Vector2 topSize, float height,
                          float topShift)
{
    const float bx = bottomSize.x * 0.5f, bz = bottomSize.z * 0.5f;
    const float tx = topSize.x * 0.5f, tz = topSize.y * 0.5f;
    const Vector3 o = bottomCenter;
    // A top 1 deep with a shift of −0.2 runs from z = −0.7 to 0.3 about the bottom's centre.
    const Vector3 t = o + Vector3(0.0f, height, topShift);
    // Bottom corners: left/right (x), back/front (z).
    const Vector3 lb = o + Vector3(-bx, 0, -bz), rb = o + Vector3(bx, 0, -bz);
    const Vector3 lf = o + Vector3(-bx, 0, bz), rf = o + Vector3(bx, 0, bz);
    const Vector3 tlb = t + Vector3(-tx, 0, -tz), trb = t + Vector3(tx, 0, -tz);
    const Vector3 tlf = t + Vector3(-tx, 0, tz), trf = t + Vector3(tx, 0, tz);
    Quad(tlb, tlf, trf, trb); // top, seen from above
    Quad(lb, rb, rf, lf);     // bottom
    Quad(lf, rf, trf, tlf);   // front (+z)
    Quad(rb, lb, tlb, trb);   // back (-z)
    Quad(lb, lf, tlf, tlb);   // left (-x)
    Quad(rf, rb, trb, trf);   // right (+x)
}

void MeshBuilder::Box(Vector3 center, Vector3 size)
{
    Frustum(center - Vector3(0.0f, size.y * 0.5f, 0.0f), size, Runtime::Vector2(size.x, size.z), size.y);
}

// The axis is x until the rotation turns it. Each segment adds four triangles, two on the side and
// one per end, so 12 segments give 48.
void MeshBuilder::Cylinder(Vector3 center, float radius, float length, int segments,
                           Runtime::Quaternion rotation)
{
    const float half = length * 0.5f;
    auto at = [&](int i, float x)
    {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return center + rotation * Vector3(x, std::cos(angle) * radius, std::sin(angle) * radius);
    };
    const Vector3 left = center + rotation * Vector3(-half, 0, 0);
    const Vector3 right = center + rotation * Vector3(half, 0, 0);
    for (int i = 0; i < segments; ++i)
    {
        // For the last segment i + 1 is a full turn, which closes the ring on its first point.
        const Vector3 l0 = at(i, -half), l1 = at(i + 1, -half), r0 = at(i, half), r1 = at(i + 1, half);
        Quad(l0, l1, r1, r0);
        Triangle(left, l0, l1);
        Triangle(right, r1, r0);
    }
}

size_t MeshBuilder::TriangleCount() const
{
    size_t count = 0;
    for (const auto& slot : _indices)
        count += slot.size() / 3;
    return count;
}

std::shared_ptr<Runtime::Mesh> MeshBuilder::Build(std::string name) const
{
    auto mesh = std::make_shared<Runtime::Mesh>(std::move(name));
    std::vector<Vector3> positions, normals;
    std::vector<Runtime::Color32> colors;
    positions.reserve(_vertices.size());
    normals.reserve(_vertices.size());
    colors.reserve(_vertices.size());
    for (const Vertex& v : _vertices)
    {
        positions.push_back(v.Position);
        normals.push_back(v.Normal);
        colors.push_back(v.Color);
    }
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    bool first = true;
    // Empty slots are added too, so a submesh's number stays equal to its slot and to its
    // material's place.
    for (const auto& slot : _indices)
    {
        if (first)
            mesh->SetTriangles(slot);
        else
            mesh->AddSubMesh(slot);
        first = false;
    }
    mesh->RecalculateBounds();
    return mesh;
}
