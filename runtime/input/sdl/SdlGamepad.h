#pragma once

#include "runtime/input/VirtualGamepad.h"

#include <cstdint>

struct _SDL_GameController;

namespace Runtime
{

// One connected game controller, through SDL's game-controller layer (so any pad in SDL's mapping
// database reads as the same standard layout). Update() copies its state into the VirtualGamepad
// controls once per frame: sticks −1..1 with y up, triggers 0..1, buttons 0 or 1.
class SdlGamepad final : public VirtualGamepad
{
public:
    // Takes ownership of the opened controller.
    explicit SdlGamepad(_SDL_GameController* controller);
    ~SdlGamepad() override;

    void Update() override;

    // SDL's id for this device while it is connected.
    int32_t InstanceId() const { return _instanceId; }
    // Both motors, 0..1, for `milliseconds`; false when the pad has no rumble.
    bool Rumble(float low, float high, uint32_t milliseconds);

private:
    _SDL_GameController* _controller;
    int32_t _instanceId;
};

} // namespace Runtime
