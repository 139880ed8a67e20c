#pragma once

#include "content/tracks/TrackData.h"

namespace Runtime
{
class GameObject;
class Light;
class Scene;
} // namespace Runtime
class TrackSpline;
class TrackVariantsSwitcher;

// What makes a track look alive: fading billboards, lamp posts with flares (one of them faulty and
// flickering), glowing motes over the road that are drawn to the player's car, at each layout's
// finish a confetti gantry fired on the final lap with lights and a poster screen, chevron boards
// marching round its tightest bends, dusk on the night layouts and a swaying antenna on the
// player's car.
class TrackEffects
{
public:
    static void Dress(Runtime::Scene& scene, Runtime::GameObject& dressing, Runtime::GameObject& track,
                      const TrackData& data, const TrackSpline& spline, Runtime::Light& sun);

    // Parts of Dress, each under `parent`.
    static void Billboards(Runtime::Scene& scene, Runtime::GameObject& parent, const TrackSpline& spline);
    static void Lamps(Runtime::Scene& scene, Runtime::GameObject& parent, const TrackData& data,
                      const TrackSpline& spline);
    static void Motes(Runtime::Scene& scene, Runtime::GameObject& parent, const TrackSpline& spline);
    // Per layout: the finish gantry's confetti under the layout's own object, its lights and screen.
    static void Finish(Runtime::Scene& scene, Runtime::GameObject& parent, Runtime::GameObject& variant,
                       const TrackData::Variant& data, const TrackSpline& spline);
    static void CornerSigns(Runtime::Scene& scene, Runtime::GameObject& variant,
                            const TrackData::Variant& data, const TrackSpline& spline);
};
