#pragma once

#include "content/models/MeshBuilder.h"
#include "content/tracks/TrackSpline.h"
#include "runtime/math/Color.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

#include <memory>
#include <string>

namespace Runtime
{
class GameObject;
class Mesh;
class Material;
class Scene;
class Texture;
} // namespace Runtime

// Small building blocks the track's effects share.
namespace EffectPieces
{
Runtime::GameObject& Child(Runtime::Scene& scene, Runtime::GameObject& parent, std::string name);
// An object with a mesh and one material under `parent`.
Runtime::GameObject& MeshObject(Runtime::Scene& scene, Runtime::GameObject& parent, std::string name,
                                std::shared_ptr<Runtime::Mesh> mesh,
                                std::shared_ptr<Runtime::Material> material);
// A box along the given axes (unit length each) rather than the world's.
void OrientedBox(MeshBuilder& b, Runtime::Vector3 centre, Runtime::Vector3 right, Runtime::Vector3 up,
                 Runtime::Vector3 forward, Runtime::Vector3 size);
// A w × h picture on XY facing −Z; two-sided, the back showing the picture the right way round too.
std::shared_ptr<Runtime::Mesh> Panel(float w, float h, bool twoSided);
std::shared_ptr<Runtime::Material> Lit(Runtime::Color color, Runtime::Color emission = {0, 0, 0, 1});
std::shared_ptr<Runtime::Material> Particles(const char* shader, std::shared_ptr<Runtime::Texture> texture,
                                             Runtime::Color tint);
// A horizontal unit vector (the world's forward for a vertical one).
Runtime::Vector3 Flat(Runtime::Vector3 v);

// One layout of the track: where its line is and which way it is driven.
struct Lap
{
    const TrackSpline& Spline;
    float StartDistance;
    float Direction;

    const TrackSample& At(float metres) const
    {
        return Spline.Samples()[Spline.IndexAt(StartDistance + Direction * metres)];
    }
    Runtime::Vector3 Ahead(const TrackSample& s) const { return s.Forward * Direction; }
};
} // namespace EffectPieces
