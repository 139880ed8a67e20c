#pragma once

#include "runtime/math/Color32.h"
#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"
#include "runtime/render/Bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Runtime
{

// Index range of one submesh; each submesh is drawn with the renderer's material of the same index.
struct SubMesh
{
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangles with positions, normals, one uv set and vertex colours. CPU data is the truth; the GPU
// copy is refreshed at the next draw after a change. Missing normals, uvs or colours read as
// (0, 1, 0), (0, 0) and white.
class Mesh
{
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& UVs() const { return _uvs; }
    const std::vector<Color32>& Colors() const { return _colors; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    size_t SubMeshCount() const { return _subMeshes.size(); }

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color32> colors);
    // One submesh with every triangle.
    void SetTriangles(std::vector<uint32_t> indices);
    // Appends a submesh of these triangles (indices into the shared vertices).
    void AddSubMesh(const std::vector<uint32_t>& indices);
    // Everything gone, capacity kept (meshes rebuilt each frame reuse their storage).
    void Clear();
    // Fills in place: reserve once, then write without reallocating.
    std::vector<Vector3>& EditVertices() { return MarkDirty(_vertices); }
    std::vector<Vector3>& EditNormals() { return MarkDirty(_normals); }
    std::vector<Vector2>& EditUVs() { return MarkDirty(_uvs); }
    std::vector<Color32>& EditColors() { return MarkDirty(_colors); }
    std::vector<uint32_t>& EditIndices() { return MarkDirty(_indices); }
    // After editing indices in place: one submesh over all of them.
    void SetSingleSubMesh();

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }
    // Indices reaching past the vertices are refused at upload; this says whether the data is sound.
    bool IsValid() const;

    // For the renderer: binds the vertex array, uploading first if needed; false without a context
    // or with unsound data.
    bool Bind();
    void DrawSubMesh(size_t index) const;

private:
    template <class T> std::vector<T>& MarkDirty(std::vector<T>& data)
    {
        _dirty = true;
        return data;
    }
    void ReleaseGpu();
    void Upload();

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color32> _colors;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
    struct PackedVertex
    {
        float position[3];
        float normal[3];
        float uv[2];
        uint8_t color[4];
    };
    std::vector<PackedVertex> _packed;

    uint32_t _vao = 0;
    uint32_t _vbo = 0;
    uint32_t _ibo = 0;
    uint32_t _generation = 0;
    size_t _vboCapacity = 0;
    size_t _iboCapacity = 0;
    bool _dirty = true;
    bool _valid = true;
};

} // namespace Runtime
