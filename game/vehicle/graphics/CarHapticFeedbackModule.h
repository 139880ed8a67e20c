#pragma once

#include "game/startup/HapticFeedback.h"
#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <vector>

#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"

// Pulses of the pad (or phone) for nitro and hits.
class CarHapticFeedbackModule : public BaseModule
{
public:
    enum class CollisionPattern
    {
        None,
        Light,
        Strong,
    };

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Initialize() override;
    void Deinitialize() override;

    // The pattern a hit of this impulse plays: none below the light threshold, strong from the
    // strong one on (both thresholds included).
    CollisionPattern PatternFor(float impulse) const;
    void OnCollided(float impulse);

    Runtime::Ref<HapticFeedback> _activationNitroHFeedback;
    Runtime::Ref<HapticFeedback> _activationNitroFuelErrorHFeedback;
    Runtime::Ref<HapticFeedback> _collisionLightHFeedback;
    Runtime::Ref<HapticFeedback> _collisionStrongHFeedback;
    float _lightCollisionImpulse = 500.0f;
    float _strongCollisionImpulse = 15000.0f;

private:
    static void PlayIfSet(const Runtime::Ref<HapticFeedback>& pattern);

    Runtime::Ref<CarNitroModule> _nitroModule;
    Runtime::Ref<CarCollisionModule> _collisionModule;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
