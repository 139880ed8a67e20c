#pragma once

#include "runtime/core/Component.h"

#include <string>

namespace Hollowpine::UtilityFunctions
{

// The maker's native utility library. This build ships no native side, so Init does nothing.
struct Plugin
{
    static constexpr const char* dllImportName = "UtilityFunctionsPlugin";
    static void Init() {}
};

} // namespace Hollowpine::UtilityFunctions

// Game-facing wrappers of the native utility plugin. Without the native side they answer as the
// plugin does when it is absent: no cloud, no badge, time-zone offset 0.
class UtilityFunctionsController : public Runtime::Component
{
public:
    static UtilityFunctionsController* _instance;
    static bool isTakingScreenshot;

    void Awake() override;
    void OnDestroy() override;

    static int GetLocalTimezoneOffset() { return 0; }
    static void SaveImageToPhotoAlbum(const std::string&) {}
    static void ClearAppBadge() {}
    static void UpdateUserDefaults() {}
    static void RegisterNotification() {}
    static bool IsiCloudAvailable() { return false; }
    static std::string iCloudID() { return "dummy"; }
    static void SynchronizeiCloud() {}
    static bool iCloudHasKey(const std::string&) { return false; }
    static std::string iCloudGetString(const std::string&) { return ""; }
    static void iCloudSetString(const std::string&, const std::string&) {}
    // The diagonal in inches of a screen of that many pixels at that density; 0 without a density.
    static float GetDisplaySizeInInches(float widthPixels, float heightPixels, float dpi);

    // Called by the native side when a screenshot was saved or failed.
    void ScreenshotCallbackSuccess(const std::string& data);
    void ScreenshotCallbackError(const std::string& data);
};
