#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/InputModule.h"
#include "game/vehicle/graphics/BrakeLights.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

// Lights the brake lights of the shown model while the player brakes (acceleration input below 0),
// touching the renderers only when that changes.
class BrakeLightsModule : public BaseModule
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }
    void Update() override;

    bool LightsOn() const { return _lightsOn; }

private:
    void TakeBrakeLights();

    Runtime::Ref<::InputModule> _inputModule;
    bool _lightsOn = false;
    Runtime::Ref<BrakeLights> _brakeLights;
    Runtime::Ref<CarGraphicsModule> _graphicsModule;
    Runtime::ScopedSubscription _brakeLightsChanged;
};
