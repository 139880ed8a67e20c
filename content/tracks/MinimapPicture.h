#pragma once

#include "content/tracks/TrackData.h"
#include "runtime/render/Sprite.h"

#include <memory>

// The road of a track seen from above, for one of its layouts: the surface light with a dark edge, the
// layout's start line chequered with an arrow the way it is driven, transparent elsewhere. X runs right and Z
// up; the picture is centred on the track's minimap centre (the pivot) and its pixels per unit are pixels per
// metre, so the sprite's size is the area it covers in metres.
struct MinimapPicture
{
    static constexpr float PixelsPerMetre = 2.0f;
    static constexpr float Margin = 6.0f; // metres of clear ground around the road

    // None when the variant does not exist.
    static std::shared_ptr<Runtime::Sprite> Make(const TrackData& data, int variant,
                                                 float pixelsPerMetre = PixelsPerMetre);
};
