#include "content/tracks/TrackSpline.h"
#include "content/tracks/dressing/EffectPieces.h"
#include "content/tracks/dressing/EffectTextures.h"
#include "content/tracks/dressing/TrackEffects.h"
#include "game/race/effects/MaterialTextureUVOffset.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"

#include <cmath>
#include <vector>

using namespace EffectPieces;
using Runtime::GameObject;
using Runtime::Vector3;

namespace
{
constexpr int Signs = 2;
constexpr int Reach = 4;           // samples either side when measuring a bend
constexpr float SignLength = 9.0f; // metres
constexpr int Chevrons = 5;

// How sharply the line bends at sample i (degrees over 2 × Reach samples).
float Bend(const std::vector<TrackSample>& samples, size_t i)
{
    const size_t n = samples.size();
    return Vector3::Angle(Flat(samples[(i + n - Reach) % n].Forward), Flat(samples[(i + Reach) % n].Forward));
}
} // namespace

void TrackEffects::CornerSigns(Runtime::Scene& scene, GameObject& variant, const TrackData::Variant& data,
                               const TrackSpline& spline)
{
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    if (n < 4 * Reach)
        return;
    const float direction = data.Reverse ? -1.0f : 1.0f;
    // The tightest bends, well apart.
    std::vector<size_t> chosen;
    for (int sign = 0; sign < Signs; ++sign)
    {
        size_t best = n;
        float bestBend = 20.0f;
        for (size_t i = 0; i < n; ++i)
        {
            bool clear = true;
            for (size_t c : chosen)
            {
                const size_t apart = i > c ? i - c : c - i;
                clear = clear && std::min(apart, n - apart) > n / 5;
            }
            const float bend = Bend(samples, i);
            if (clear && bend > bestBend)
            {
                best = i;
                bestBend = bend;
            }
        }
        if (best == n)
            break;
        chosen.push_back(best);
    }

    GameObject& root = Child(scene, variant, "CornerSigns");
    const std::shared_ptr<Runtime::Mesh> board = Runtime::Primitives::Quad(SignLength, 1.3f);
    for (size_t i : chosen)
    {
        const TrackSample& s = samples[i];
        const Vector3 travel = Flat(s.Forward * direction);
        // The line turns towards +Right when the forward axis swings that way: the board stands on
        // the other, outer side, facing the road.
        const float turn =
            Vector3::Dot(samples[(i + Reach) % n].Forward - samples[(i + n - Reach) % n].Forward, s.Right);
        const Vector3 outward = Flat(s.Right) * (turn > 0.0f ? -1.0f : 1.0f);
        auto material = std::make_shared<Runtime::Material>("Unlit");
        material->SetMainTexture(EffectTextures::Chevrons());
        // The viewer faces outwards; the chevrons point along the travel, mirrored when that is to
        // the viewer's left.
        const Vector3 viewerRight = Vector3::Cross(Vector3::Up(), outward);
        const float mirror = Vector3::Dot(travel, viewerRight) >= 0.0f ? 1.0f : -1.0f;
        material->SetTextureScale("_MainTex", Runtime::Vector2(mirror * Chevrons, 1.0f));
        GameObject& sign = MeshObject(scene, root, "ChevronBoard", board, std::move(material));
        sign.GetTransform().SetPosition(s.Position + outward * (s.Width * 0.5f + 0.9f) + Vector3(0, 2.1f, 0));
        // The quad shows its −Z face: turned so that face looks back at the road.
        sign.GetTransform().SetRotation(Runtime::Quaternion::LookRotation(outward));
        auto& scroll = sign.AddComponent<MaterialTextureUVOffset>();
        scroll._renderer.emplace_back(sign.GetComponent<Runtime::MeshRenderer>());
        scroll._propertyName = "_MainTex";
        // Marching the way the chevrons point, one chevron a second.
        scroll._direction = Runtime::Vector2(-1.0f, 0.0f);
        scroll._duration = 1.0f;
    }
}
