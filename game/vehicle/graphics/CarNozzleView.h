#pragma once

#include "game/vehicle/graphics/AxisController.h"
#include "game/vehicle/graphics/StateController.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// One thruster nozzle: two joints that aim it and two looks, the idle flame and the nitro flare. A
// mirrored nozzle is the other side's copy turned about its up axis, so its joints turn the other way.
class CarNozzleView : public Runtime::Component
{
public:
    struct Settings
    {
        AxisController VerticalAxisController;
        AxisController HorizontalAxisController;
        bool MirrorGraphics = false;
        Runtime::Ref<Runtime::Transform> GraphicsParent;
        StateController Normal;
        StateController Nitro;
    };

    // Above this power the nitro look shows.
    static constexpr float NitroPowerThreshold = 0.05f;

    explicit CarNozzleView(Settings settings);

    void Awake() override;

    void SetPower(float power);
    void SetHorizontalInput(float input) { _horizontalAxisController.Input = input; }
    void SetVerticalInput(float input) { _verticalAxisController.Input = input; }
    void SetColor(Runtime::Color color);
    // Turns both joints from their inputs; the thrusters controller calls it every frame, right after
    // handing out the inputs.
    void ApplyAxes();

    float Power() const { return _power; }
    bool IsNitroShown() const { return _nitroShown; }
    float Mirror() const { return _mirrorGraphics ? -1.0f : 1.0f; }
    const AxisController& VerticalAxis() const { return _verticalAxisController; }
    const AxisController& HorizontalAxis() const { return _horizontalAxisController; }

private:
    AxisController _verticalAxisController;
    AxisController _horizontalAxisController;
    bool _mirrorGraphics = false;
    Runtime::Ref<Runtime::Transform> _graphicsParent;
    float _power = 0.0f;
    bool _nitroShown = false;
    StateController _normal;
    StateController _nitro;
};
