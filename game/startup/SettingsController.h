#pragma once

#include "game/startup/SettingsModules.h"

#include <memory>

namespace Runtime
{
class IAudioMixer;
}

// The player's settings. Created by each scene's settings entry; every value is applied while the
// controller is built (mixer volumes, haptic switch, frame rate, quality level).
class SettingsController
{
public:
    static constexpr const char* MusicVolumeKey = "SETTINGS_MUSIC_VOLUME";
    static constexpr const char* SoundVolumeKey = "SETTINGS_SOUND_VOLUME";
    static constexpr const char* HapticFeedbackKey = "SETTINGS_HAPTIC_FEEDBACK";
    static constexpr const char* PowerSaveModeKey = "SETTINGS_POWER_SAVE_MODE";
    static constexpr const char* ShowGhostsKey = "SETTINGS_SHOW_GHOSTS";
    static constexpr const char* ShowPersonalBestGhostKey = "SETTINGS_SHOW_PB_GHOST";
    static constexpr const char* ColourBlindPaletteKey = "SETTINGS_COLOUR_BLIND_PALETTE";
    static constexpr const char* GraphicsQualityKey = "SETTINGS_GRAPHICS_QUALITY";
    // 1: the nitro fuel as bottles floating by the car, 0: the gauge of the display.
    static constexpr const char* NitroBottlesKey = "NITRO_DISPLAY";
    static constexpr const char* MusicVolumeParameter = "MusicVolume";
    static constexpr const char* SoundVolumeParameter = "SoundVolume";

    // A null mixer leaves the volumes stored but applied nowhere.
    explicit SettingsController(std::shared_ptr<Runtime::IAudioMixer> mixer);
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    static bool IsHapticFeedbackAvailable();
    // 20 log10 of the volume clamped to 0.001 ... 1: 1 is 0 dB, 0 is -60 dB.
    static float VolumeToDecibels(float volume);

    FloatSettingsModule MusicVolume{MusicVolumeKey, 1.0f};
    FloatSettingsModule SoundVolume{SoundVolumeKey, 1.0f};
    BoolSettingsModule HapticFeedback{HapticFeedbackKey, IsHapticFeedbackAvailable()};
    BoolSettingsModule PowerSaveMode{PowerSaveModeKey, false};
    BoolSettingsModule ShowGhosts{ShowGhostsKey, true};
    IntSettingsModule GraphicsQuality{GraphicsQualityKey, 3};
    // The player's best run raced as a ghost; the gap colours for colour-blind players.
    BoolSettingsModule ShowPersonalBestGhost{ShowPersonalBestGhostKey, true};
    BoolSettingsModule ColourBlindPalette{ColourBlindPaletteKey, false};
    // Read when a race is built: the next race shows the choice.
    BoolSettingsModule NitroBottles{NitroBottlesKey, false};

private:
    std::shared_ptr<Runtime::IAudioMixer> _mixer;
};
