#pragma once

#include "runtime/core/Component.h"

// A trigger at water on the track: the player's car driving in plays the camera and car splashes, at
// the best graphics quality only.
class CameraSplashTrigger : public Runtime::Component
{
public:
    static constexpr int SplashQuality = 3;

    void OnTriggerEnter(Runtime::Collider& other) override;
};
