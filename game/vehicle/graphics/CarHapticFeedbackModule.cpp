/*
 * Plays haptic patterns in answer to the car's nitro and collision events. Initialize finds both
 * source modules through the controller and subscribes to them; a missing module only leaves its
 * own patterns silent. A collision's impulse goes through OnCollided to PatternFor, which sorts it
 * by two thresholds, and PlayIfSet plays the chosen pattern if one is assigned. The handlers
 * capture this, so Deinitialize drops the subscriptions.
 */
#include "game/vehicle/graphics/CarHapticFeedbackModule.h"

#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"

#include <cmath>

using namespace Hollowpine::Core::Architecture;

const MemberTable& CarHapticFeedbackModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarHapticFeedbackModule>({});
    return table;
}

void CarHapticFeedbackModule::Initialize()
{
    // A repeated Initialize would otherwise keep the old subscriptions and play each pattern
    // twice.
    _subscriptions.clear();
    _nitroModule = Controller() ? Controller()->GetModule<CarNitroModule>() : nullptr;
    if (CarNitroModule* nitro = _nitroModule.Get())
    {
        _subscriptions.push_back(
            nitro->OnNitroActivated.SubscribeScoped([this] { PlayIfSet(_activationNitroHFeedback); }));
        _subscriptions.push_back(nitro->OnNitroActivationFailed.SubscribeScoped(
            [this](CarNitroModule::Error error)
            {
                if (error == CarNitroModule::Error::Fuel)
                    PlayIfSet(_activationNitroFuelErrorHFeedback);
            }));
    }
    _collisionModule = Controller() ? Controller()->GetModule<CarCollisionModule>() : nullptr;
    if (CarCollisionModule* collisions = _collisionModule.Get())
        _subscriptions.push_back(collisions->OnCollided.SubscribeScoped(
            [this](const Runtime::Collision& collision) { OnCollided(collision.impulse.Magnitude()); }));
}

void CarHapticFeedbackModule::Deinitialize()
{
    _subscriptions.clear();
}

CarHapticFeedbackModule::CollisionPattern CarHapticFeedbackModule::PatternFor(float impulse) const
{
    const float m = std::fabs(impulse);
    // The negated comparison also sends a NaN impulse to None. With the default thresholds 499
    // gives None, 500 and 14999 give Light, and 15000 gives Strong.
    if (!(m >= _lightCollisionImpulse))
        return CollisionPattern::None;
    return m < _strongCollisionImpulse ? CollisionPattern::Light : CollisionPattern::Strong;
}

void CarHapticFeedbackModule::OnCollided(float impulse)
{
    switch (PatternFor(impulse))
    {
    case CollisionPattern::Light:
        PlayIfSet(_collisionLightHFeedback);
        break;
    case CollisionPattern::Strong:
        PlayIfSet(_collisionStrongHFeedback);
        break;
    case CollisionPattern::None:
        break;
    }
}

void CarHapticFeedbackModule::PlayIfSet(const Runtime::Ref<HapticFeedback>& pattern)
{
    if (HapticFeedback* feedback = pattern.Get())
        feedback->Play();
}
