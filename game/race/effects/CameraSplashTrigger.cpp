/*
 * Passes the player's car entering this trigger on to the camera and car splash effects, which it
 * looks up in the global container at each entry. Nothing is cached, so effects registered late
 * are still found.
 */
#include "game/race/effects/CameraSplashTrigger.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/race/effects/CameraSplashEffect.h"
#include "game/race/effects/CarSplashEffect.h"
#include "game/startup/SettingsController.h"
#include "runtime/physics/Collider.h"

void CameraSplashTrigger::OnTriggerEnter(Runtime::Collider& other)
{
    if (!other.CompareTag("Player"))
        return;
    std::shared_ptr<IOCContainer> global = IOCContainer::Global();
    if (!global || !global->Contains<SettingsController>())
        return;
    const std::shared_ptr<SettingsController> settings = global->GetShared<SettingsController>();
    // An exact match, so a level above SplashQuality would not splash either.
    if (!settings || settings->GraphicsQuality.Value() != SplashQuality)
        return;
    // Each effect is tested on its own, so one can be absent while the other still plays.
    if (global->Contains<CameraSplashEffect>())
        if (CameraSplashEffect* camera = global->Get<CameraSplashEffect>())
            camera->TriggerSplash();
    if (global->Contains<CarSplashEffect>())
        if (CarSplashEffect* car = global->Get<CarSplashEffect>())
            car->TriggerSplash();
}
