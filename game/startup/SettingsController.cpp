#include "game/startup/SettingsController.h"

#include "runtime/audio/IAudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

SettingsController::SettingsController(std::shared_ptr<Runtime::IAudioMixer> mixer) : _mixer(std::move(mixer))
{
    MusicVolume.OnValueChanged.Subscribe(
        [this](float v)
        {
            if (_mixer)
                _mixer->SetFloat(MusicVolumeParameter, VolumeToDecibels(v));
        });
    MusicVolume.InitializeValue();

    SoundVolume.OnValueChanged.Subscribe(
        [this](float v)
        {
            if (_mixer)
                _mixer->SetFloat(SoundVolumeParameter, VolumeToDecibels(v));
        });
    SoundVolume.InitializeValue();

    HapticFeedback.OnValueChanged.Subscribe([](bool on) { Runtime::Haptics::SetEnabled(on); });
    HapticFeedback.InitializeValue();

    PowerSaveMode.OnValueChanged.Subscribe(
        [](bool on)
        {
            if (Runtime::Engine* engine = Runtime::Engine::Current())
                engine->SetTargetFrameRate(on ? 30 : 60);
        });
    PowerSaveMode.InitializeValue();

    // Read when needed (the ghost manager, the gap display); nothing to apply.
    ShowGhosts.InitializeValue();
    ShowPersonalBestGhost.InitializeValue();
    ColourBlindPalette.InitializeValue();

    GraphicsQuality.OnValueChanged.Subscribe([](int q) { Runtime::QualitySettings::SetQualityLevel(q); });
    GraphicsQuality.InitializeValue();

    // One flush for all of them; a store that already held them is not rewritten.
    (void)Runtime::PlayerPrefs::Default().Save();
}

bool SettingsController::IsHapticFeedbackAvailable()
{
    return Runtime::Haptics::Device().CanVibrate();
}

float SettingsController::VolumeToDecibels(float volume)
{
    // A stored NaN passes any clamp; it plays at the default, full volume.
    if (std::isnan(volume))
        volume = 1.0f;
    return 20.0f * std::log10(std::clamp(volume, 0.001f, 1.0f));
}
