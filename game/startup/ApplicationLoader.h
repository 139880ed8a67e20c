#pragma once

#include "game/core/common/IProgressable.h"
#include "runtime/core/Component.h"
#include "runtime/core/Routine.h"

#include <string>

// The start-up loader: signs the device in (or falls back to the off-line profile), loads the design
// tables, builds the design database and loads the scene "Menu", reporting one progress 0..1.
class ApplicationLoader : public Runtime::Component, public Hollowpine::Core::Common::IProgressable
{
public:
    static constexpr const char* GUIDKey = "MONTARO_GUID";
    static constexpr const char* MenuScene = "Menu";
    static constexpr const char* OfflineUsername = "Offline";

    // The back-end's base address, set by the scene from the server setting.
    std::string _server;
    bool _offlineGoogleData = false;
    bool _releaseData = false;

    float Progress() const override { return _progress; }
    // Always raises OnProgressChanged, without a title.
    void SetProgress(float progress) override;

    // Abandons the loading where it is.
    void BreakLoad();

    // The device identifier: created once (36-character lowercase form) and stored for good.
    static std::string GetGUID();

protected:
    void Start() override;

private:
    Runtime::Routine Load();
    Runtime::Routine SignIn();
    Runtime::Routine LoadDesignData();
    Runtime::Routine LoadMenu();

    float _progress = 0.0f;
};
