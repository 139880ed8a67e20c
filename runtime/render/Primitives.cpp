/*
 * Builds meshes for basic shapes and for a profile swept along a path. Each function adds vertices
 * to a Builder, joins them by index into triangles that are clockwise from the front, and lets
 * Build move the arrays into a new Mesh with one submesh. Round shapes and closed strips repeat
 * their first column or ring at the end, in the same place but with its own uvs, so a texture does
 * not run backwards across the seam.
 */
#include "runtime/render/Primitives.h"

#include "runtime/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Runtime::Primitives
{

namespace
{
// Vertices, normals and uvs grow together in Add, so one index fits all three. Build moves the
// arrays out, so a Builder makes one mesh.
struct Builder
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv)
    {
        vertices.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // a, b, c, d clockwise as seen from the front.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<Mesh> Build(const char* name)
    {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};
} // namespace

std::shared_ptr<Mesh> Box(Vector3 size)
{
    const Vector3 h = size * 0.5f;
    Builder b;
    // Each face: normal, and the face's right and up axes as seen from outside.
    struct Face
    {
        Vector3 n, right, up;
    };
    // In each row, right cross up is minus n. A row that broke this would wind its face the wrong
    // way round.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  // front (faces a camera looking down +Z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, // bottom
    };
    for (const Face& f : faces)
    {
        // For size (2, 4, 6), h is (1, 2, 3) and the front face has c = (0, 0, -3), so bl is (-1,
        // -2, -3). Faces share no vertices, which keeps the edges hard.
        const Vector3 c = Vector3::Scale(f.n, h);
        const Vector3 r = Vector3::Scale(f.right, h);
        const Vector3 u = Vector3::Scale(f.up, h);
        const uint32_t bl = b.Add(c - r - u, f.n, {0, 0});
        const uint32_t tl = b.Add(c - r + u, f.n, {0, 1});
        const uint32_t tr = b.Add(c + r + u, f.n, {1, 1});
        const uint32_t br = b.Add(c + r - u, f.n, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
    return b.Build("Box");
}

// Rows of segments + 1 vertices run from the bottom pole to the top; 3 segments and 2 rings give 3
// rows of 4.
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r)
    {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * Mathf::PI; // 0 at the bottom pole
        for (int s = 0; s <= segments; ++s)
        {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * Mathf::PI;
            const Vector3 n{std::sin(theta) * std::sin(phi), -std::cos(theta),
                            std::sin(theta) * std::cos(phi)};
            b.Add(n * radius, n, {u, v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        {
            const uint32_t bl = r * row + s;
            // phi turns from +z towards +x, which is leftwards seen from outside, so the next
            // column comes before the next row. With rows of 4, r = 1 and s = 2 gives 6, 7, 11,
            // 10. At the poles one triangle of each quad has practically no area.
            b.Quad(bl, bl + 1, bl + row + 1, bl + row);
        }
    }
    return b.Build("Sphere");
}

// Side vertices alternate bottom and top, so column s holds 2s and 2s + 1. The caps add their own
// rims, because their normals point along the axis.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    Builder b;
    const float half = height * 0.5f;
    for (int s = 0; s <= segments; ++s)
    {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float phi = u * 2.0f * Mathf::PI;
        const Vector3 n{std::sin(phi), 0, std::cos(phi)};
        b.Add(n * radius + Vector3{0, -half, 0}, n, {u, 0});
        b.Add(n * radius + Vector3{0, half, 0}, n, {u, 1});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    {
        const uint32_t bl = s * 2;
        b.Quad(bl, bl + 2, bl + 3, bl + 1);
    }
    for (int cap = 0; cap < 2; ++cap)
    {
        const float y = cap == 0 ? half : -half;
        const Vector3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        // Read after the centre is added, so it is the first rim vertex.
        const uint32_t first = static_cast<uint32_t>(b.vertices.size());
        for (int s = 0; s <= segments; ++s)
        {
            const float phi = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            b.Add({std::sin(phi) * radius, y, std::cos(phi) * radius}, n,
                  {0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi)});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        {
            // The bottom cap is seen from below, so its rim order is reversed.
            if (cap == 0)
                b.indices.insert(b.indices.end(), {centre, first + s, first + s + 1});
            else
                b.indices.insert(b.indices.end(), {centre, first + s + 1, first + s});
        }
    }
    return b.Build("Cylinder");
}

// Lies flat around the origin: a width of 10 spans x from -5 to 5. Cells can share vertices
// because the normals are all up.
std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX, int cellsZ)
{
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Builder b;
    for (int z = 0; z <= cellsZ; ++z)
    {
        for (int x = 0; x <= cellsX; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(cellsX + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(cellsZ); ++z)
    {
        for (uint32_t x = 0; x < static_cast<uint32_t>(cellsX); ++x)
        {
            const uint32_t bl = z * row + x;
            // With 2 cells across, row is 3, and cell x = 1, z = 0 gives 1, 4, 5, 2.
            b.Quad(bl, bl + row, bl + row + 1, bl + 1);
        }
    }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad(float width, float height)
{
    Builder b;
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    const Vector3 n{0, 0, -1};
    const uint32_t bl = b.Add({-w, -h, 0}, n, {0, 0});
    const uint32_t tl = b.Add({-w, h, 0}, n, {0, 1});
    const uint32_t tr = b.Add({w, h, 0}, n, {1, 1});
    const uint32_t br = b.Add({w, -h, 0}, n, {1, 0});
    b.Quad(bl, tl, tr, br);
    return b.Build("Quad");
}

// Sets a copy of the profile at each path point, x to the side and y up, and joins neighbouring
// rings. v follows the distance travelled, so uneven point spacing does not stretch the texture.
std::shared_ptr<Mesh> ExtrudedStrip(const StripPath& path, const std::vector<Vector2>& profile, float vScale)
{
    Builder b;
    const size_t count = path.points.size();
    // Too few points still give a mesh, an empty one, not null.
    if (count < 2 || profile.size() < 2)
        return b.Build("Strip");
    // Rings: one per path point, plus the first again when closed so the seam gets its own uvs.
    const size_t rings = path.closed ? count + 1 : count;
    float travelled = 0.0f;
    for (size_t i = 0; i < rings; ++i)
    {
        const size_t at = i % count;
        const Vector3 p = path.points[at];
        // An open end uses its own point for the missing neighbour, so the direction there is that
        // of its single edge; elsewhere it runs from the previous point to the next.
        const Vector3 prev = path.closed || at > 0 ? path.points[(at + count - 1) % count] : p;
        const Vector3 next = path.closed || at + 1 < count ? path.points[(at + 1) % count] : p;
        // On a closed square with sides of 2, the last ring has travelled 8, not 0.
        if (i > 0)
            travelled += Vector3::Distance(path.points[(i - 1) % count], p);
        Vector3 forward = (next - prev).Normalized();
        if (forward.SqrMagnitude() == 0.0f)
            forward = Vector3::Forward();
        const Vector3 up0 = at < path.ups.size() ? path.ups[at].Normalized() : Vector3::Up();
        const Vector3 side = Vector3::Cross(up0, forward).Normalized();
        // The given up may lean along the path; this one is square to both forward and side.
        const Vector3 up = Vector3::Cross(forward, side).Normalized();
        for (size_t k = 0; k < profile.size(); ++k)
        {
            const float u = static_cast<float>(k) / static_cast<float>(profile.size() - 1);
            // Profile normal: the profile's tangent turned a quarter towards up.
            const Vector2 a = profile[k == 0 ? 0 : k - 1];
            const Vector2 c = profile[k + 1 < profile.size() ? k + 1 : k];
            const Vector2 t{c.x - a.x, c.y - a.y};
            Vector3 n = (up * t.x - side * t.y).Normalized();
            if (n.SqrMagnitude() == 0.0f)
                n = up;
            b.Add(p + side * profile[k].x + up * profile[k].y, n, {u, travelled * vScale});
        }
    }
    const uint32_t row = static_cast<uint32_t>(profile.size());
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(rings); ++i)
    {
        for (uint32_t k = 0; k + 1 < row; ++k)
        {
            const uint32_t a = i * row + k;
            // The winding agrees with the normals above: a profile listed in growing x faces up,
            // one listed the other way faces down.
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
    }
    return b.Build("Strip");
}

} // namespace Runtime::Primitives
