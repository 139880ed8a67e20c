/*
 * Builds small scene and mesh parts: parented objects with a mesh and a material, boxes, panels
 * and materials. MeshObject gets its object from Child, then attaches the shared mesh and material
 * it is given. Faces are wound clockwise as seen from their visible side, so changing a corner
 * order turns a face inside out. Nothing is cached here: Panel, Lit and Particles make a new
 * object on each call.
 */
#include "content/tracks/dressing/EffectPieces.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"

#include <vector>

using Runtime::Vector2;
using Runtime::Vector3;

namespace EffectPieces
{
Runtime::GameObject& Child(Runtime::Scene& scene, Runtime::GameObject& parent, std::string name)
{
    Runtime::GameObject& go = scene.CreateGameObject(std::move(name));
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

Runtime::GameObject& MeshObject(Runtime::Scene& scene, Runtime::GameObject& parent, std::string name,
                                std::shared_ptr<Runtime::Mesh> mesh,
                                std::shared_ptr<Runtime::Material> material)
{
    Runtime::GameObject& go = Child(scene, parent, std::move(name));
    go.AddComponent<Runtime::MeshFilter>(std::move(mesh));
    go.AddComponent<Runtime::MeshRenderer>(std::move(material));
    return go;
}

void OrientedBox(MeshBuilder& b, Vector3 c, Vector3 r, Vector3 u, Vector3 f, Vector3 size)
{
    // The axes are scaled to half the size because p goes -1 or +1 along each of them: with size.x
    // = 4 the corners lie 2 units either side of c. Axes that are not of unit length would stretch
    // the box.
    const Vector3 x = r * (size.x * 0.5f), y = u * (size.y * 0.5f), z = f * (size.z * 0.5f);
    auto p = [&](float sx, float sy, float sz) { return c + x * sx + y * sy + z * sz; };
    // Each face clockwise seen from outside (left-handed: right, up, forward).
    b.Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1)); // back (−f)
    b.Quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1));     // front (+f)
    b.Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));     // right
    b.Quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1)); // left
    b.Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));     // top
    b.Quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1)); // bottom
}

std::shared_ptr<Runtime::Mesh> Panel(float w, float h, bool twoSided)
{
    const float x = w * 0.5f, y = h * 0.5f;
    std::vector<Vector3> vertices{{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}};
    std::vector<Vector3> normals(4, Vector3(0, 0, -1));
    std::vector<Vector2> uvs{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
    if (twoSided)
    {
        // Seen from +Z the viewer's left is +X.
        vertices.insert(vertices.end(), {{x, -y, 0}, {x, y, 0}, {-x, y, 0}, {-x, -y, 0}});
        normals.insert(normals.end(), 4, Vector3(0, 0, 1));
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // The back needs its own four vertices, since its normals and its left-to-right order
        // differ from the front's. Its indices therefore start at 4.
        indices.insert(indices.end(), {4, 5, 6, 4, 6, 7});
    }
    auto mesh = std::make_shared<Runtime::Mesh>(twoSided ? "PanelTwoSided" : "Panel");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

std::shared_ptr<Runtime::Material> Lit(Runtime::Color color, Runtime::Color emission)
{
    auto material = std::make_shared<Runtime::Material>("Standard");
    material->SetColor("_Color", color);
    material->SetColor("_EmissionColor", emission);
    return material;
}

std::shared_ptr<Runtime::Material> Particles(const char* shader, std::shared_ptr<Runtime::Texture> texture,
                                             Runtime::Color tint)
{
    auto material = std::make_shared<Runtime::Material>(shader);
    material->SetMainTexture(std::move(texture));
    material->SetColor("_TintColor", tint);
    return material;
}

Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    // A horizontal part no longer than 0.0001 (squared, 1e-8) counts as vertical, which avoids
    // dividing by almost nothing. For example, (3, 5, 4) becomes (0.6, 0, 0.8).
    return v.SqrMagnitude() > 1e-8f ? v.Normalized() : Vector3::Forward();
}
} // namespace EffectPieces
