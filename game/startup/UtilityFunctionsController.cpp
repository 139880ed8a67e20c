/*
 * Tracks the current controller instance, works out a screen's diagonal and clears the screenshot
 * flag when either callback arrives.
 */
#include "game/startup/UtilityFunctionsController.h"

#include "runtime/core/Log.h"

#include <cmath>

UtilityFunctionsController* UtilityFunctionsController::_instance = nullptr;
bool UtilityFunctionsController::isTakingScreenshot = false;

void UtilityFunctionsController::Awake()
{
    _instance = this;
}

void UtilityFunctionsController::OnDestroy()
{
    // Another controller may have taken over in its own Awake; its pointer must survive the
    // destruction of this one.
    if (_instance == this)
        _instance = nullptr;
}

float UtilityFunctionsController::GetDisplaySizeInInches(float widthPixels, float heightPixels, float dpi)
{
    if (dpi <= 0)
        return 0;
    // For example, 1080 by 1920 pixels at 400 dpi are 2.7 by 4.8 inches, a diagonal of about 5.5.
    float w = widthPixels / dpi, h = heightPixels / dpi;
    return std::sqrt(w * w + h * h);
}

void UtilityFunctionsController::ScreenshotCallbackSuccess(const std::string& data)
{
    Runtime::Log::Info("Screenshot callback success: " + data);
    isTakingScreenshot = false;
}

void UtilityFunctionsController::ScreenshotCallbackError(const std::string& data)
{
    Runtime::Log::Info("Screenshot callback error: " + data);
    isTakingScreenshot = false;
}
