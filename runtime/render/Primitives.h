#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"
#include "runtime/render/Mesh.h"

#include <memory>
#include <vector>

namespace Runtime
{

// Procedural meshes, centred on the origin, front faces wound clockwise as seen from outside.
namespace Primitives
{
// A box of the given size, 24 vertices so each face has its own normal and a full 0..1 uv square.
std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
// A UV sphere.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, capped at both ends.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Flat on XZ, facing up, divided into a grid of cells.
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1);
// Flat on XY, facing −Z (towards a camera looking down +Z): sprites, shadows, billboards.
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

// A cross-section swept along a path: profile points are (sideways, up) offsets in the frame of
// each path point, whose sideways axis is Cross(up, direction of travel). A two-point profile gives a
// flat strip (a road); more points give walls and kerbs. u runs along the profile, v along the path in
// path-length units times vScale. With `closed`, the last point joins the first.
struct StripPath
{
    std::vector<Vector3> points;
    // One up vector per point (banking), or empty for world up everywhere.
    std::vector<Vector3> ups;
    bool closed = false;
};
std::shared_ptr<Mesh> ExtrudedStrip(const StripPath& path, const std::vector<Vector2>& profile,
                                    float vScale = 1.0f);
} // namespace Primitives

} // namespace Runtime
