/*
 * Holds mesh data in CPU arrays and copies it to OpenGL buffers only when the mesh is about to be
 * drawn. The setters replace an array and mark the mesh dirty; Bind creates the GL objects if
 * needed and calls Upload when something changed. DrawSubMesh relies on the vertex array that Bind
 * left bound, so call it only after Bind returned true. GL objects belong to one context
 * generation and are made anew when that changes.
 */
#include "runtime/render/Mesh.h"

#include "runtime/core/Log.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <cstddef>

namespace Runtime
{

Mesh::~Mesh()
{
    ReleaseGpu();
}

// The GL object names are deliberately absent: if both meshes held them, the first one destroyed
// would delete the other's buffers.
Mesh::Mesh(const Mesh& other)
    : _name(other._name), _vertices(other._vertices), _normals(other._normals), _uvs(other._uvs),
      _colors(other._colors), _indices(other._indices), _subMeshes(other._subMeshes), _bounds(other._bounds)
{
}

void Mesh::ReleaseGpu()
{
    // The names mean something only in the context that made them; in a later one the same numbers
    // could belong to other objects.
    if (_vao && detail::GraphicsContext::IsCurrent(_generation))
    {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    _vao = _vbo = _ibo = 0;
    // With the capacities at zero, the next upload allocates storage instead of writing into
    // buffers that are gone.
    _vboCapacity = _iboCapacity = 0;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    _vertices = std::move(vertices);
    _dirty = true;
    // Bounds follow the vertices automatically, but normals do not: call RecalculateNormals after
    // the vertices and triangles are set.
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    _normals = std::move(normals);
    _dirty = true;
}

void Mesh::SetUVs(std::vector<Vector2> uvs)
{
    _uvs = std::move(uvs);
    _dirty = true;
}

void Mesh::SetColors(std::vector<Color32> colors)
{
    _colors = std::move(colors);
    _dirty = true;
}

// Discards any earlier submesh split, leaving one range over all the indices. To build several,
// call this or Clear first and then AddSubMesh.
void Mesh::SetTriangles(std::vector<uint32_t> indices)
{
    _indices = std::move(indices);
    SetSingleSubMesh();
}

void Mesh::SetSingleSubMesh()
{
    _subMeshes.resize(1);
    _subMeshes[0] = {0, static_cast<uint32_t>(_indices.size())};
    _dirty = true;
}

void Mesh::AddSubMesh(const std::vector<uint32_t>& indices)
{
    // The start is taken before the append: with 6 indices present, adding 3 records the range {6,
    // 3}. The new indices still count from the mesh's first vertex.
    SubMesh sub{static_cast<uint32_t>(_indices.size()), static_cast<uint32_t>(indices.size())};
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _subMeshes.push_back(sub);
    _dirty = true;
}

void Mesh::Clear()
{
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _indices.clear();
    _subMeshes.clear();
    _bounds = {};
    _dirty = true;
}

void Mesh::RecalculateNormals()
{
    _normals.assign(_vertices.size(), Vector3::Zero());
    // Covers the triangles of all submeshes; one or two leftover indices at the end are ignored.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3)
    {
        const uint32_t a = _indices[i];
        const uint32_t b = _indices[i + 1];
        const uint32_t c = _indices[i + 2];
        if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size())
            continue;
        // Left-handed, clockwise front faces: (b − a) × (c − a) points out of the front.
        const Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles pull the shared normal harder.
        _normals[a] += n;
        _normals[b] += n;
        _normals[c] += n;
    }
    // Vertices in no triangle, or whose contributions cancel out, get the up vector, since a zero
    // vector has no direction.
    for (Vector3& n : _normals)
        n = n.SqrMagnitude() > 0.0f ? n.Normalized() : Vector3::Up();
    _dirty = true;
}

void Mesh::RecalculateBounds()
{
    if (_vertices.empty())
    {
        _bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values from 2 to 6 give
    // centre 4 and half-size 2.
    Vector3 min = _vertices[0];
    Vector3 max = _vertices[0];
    for (const Vector3& v : _vertices)
    {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    _bounds = Bounds::FromMinMax(min, max);
}

bool Mesh::IsValid() const
{
    for (uint32_t index : _indices)
    {
        if (index >= _vertices.size())
            return false;
    }
    for (const SubMesh& sub : _subMeshes)
    {
        // Widened before adding, since a 32-bit sum could wrap to a small number and pass the
        // check.
        if (static_cast<size_t>(sub.indexStart) + sub.indexCount > _indices.size())
            return false;
    }
    return true;
}

// Expects the GL objects to exist already, which Bind ensures.
void Mesh::Upload()
{
    _valid = IsValid();
    // Cleared even when the mesh is invalid, so the error is logged once per change and not on
    // every Bind.
    _dirty = false;
    if (!_valid)
    {
        Log::Error("Mesh \"" + _name + "\": an index or submesh reaches past the data; not drawn");
        return;
    }
    const size_t count = _vertices.size();
    _packed.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        PackedVertex& v = _packed[i];
        const Vector3 p = _vertices[i];
        // Attribute arrays may be shorter than the vertex array: missing normals point up, missing
        // uvs are zero and missing colours are white.
        const Vector3 n = i < _normals.size() ? _normals[i] : Vector3::Up();
        const Vector2 uv = i < _uvs.size() ? _uvs[i] : Vector2{0, 0};
        const Color32 c = i < _colors.size() ? _colors[i] : Color32{255, 255, 255, 255};
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
    }
    // The index buffer binding is part of the vertex array's state, so the array must be bound
    // before the buffers below.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t vboBytes = count * sizeof(PackedVertex);
    if (vboBytes > _vboCapacity)
    {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), _packed.data(), GL_DYNAMIC_DRAW);
        _vboCapacity = vboBytes;
    }
    else if (vboBytes)
    {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vboBytes), _packed.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const size_t iboBytes = _indices.size() * sizeof(uint32_t);
    // Storage grows but does not shrink here: 300 indices allocate 1200 bytes, a later 120 reuse
    // them, and 600 reallocate to 2400.
    if (iboBytes > _iboCapacity)
    {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes), _indices.data(),
                     GL_DYNAMIC_DRAW);
        _iboCapacity = iboBytes;
    }
    else if (iboBytes)
    {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iboBytes), _indices.data());
    }
}

bool Mesh::Bind()
{
    if (!detail::GraphicsContext::Available())
        return false;
    if (_vao && _generation != detail::GraphicsContext::Generation())
    {
        // The names are dropped without deleting them, because the context they came from is no
        // longer the current one.
        _vao = _vbo = _ibo = 0;
        _vboCapacity = _iboCapacity = 0;
    }
    if (!_vao)
    {
        _generation = detail::GraphicsContext::Generation();
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        // Each attribute call records the vertex buffer bound at that moment. Locations 0 to 3 are
        // position, normal, uv and colour, and the shaders' inputs have to match.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
        // New buffers are empty, so the data must be sent even if no setter ran since the last
        // upload.
        _dirty = true;
    }
    glBindVertexArray(_vao);
    if (_dirty)
        Upload();
    // False means there is nothing to draw: the data is invalid or has no indices.
    return _valid && !_indices.empty();
}

void Mesh::DrawSubMesh(size_t index) const
{
    if (index >= _subMeshes.size() || _subMeshes[index].indexCount == 0)
        return;
    const SubMesh& sub = _subMeshes[index];
    // With an index buffer bound, the last argument is a byte offset, not a pointer: a start of 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
}

} // namespace Runtime
