#pragma once

#include "runtime/audio/AudioGroup.h"

#include <memory>
#include <string>
#include <string_view>

namespace Runtime
{
class AudioClip;
class GameObject;
} // namespace Runtime
struct AudioSettings;
class AudioSnapshotsController;

// The game's sounds and music from the packed content ("sounds/NAME.wav", "music/tracks.json"),
// each loaded once per engine. A missing file is logged once and plays as silence.
namespace GameAudio
{
std::shared_ptr<const Runtime::AudioClip> Sound(std::string_view name);
// "Music/NAME" as the race music assembly asks for it, or NAME; none for an unknown track.
std::shared_ptr<const AudioSettings> Music(const std::string& name);

inline constexpr const char* MenuTrack = "MenuTheme";
// The race tracks, in the order the race music assembly loads them.
inline constexpr const char* RaceTracks[] = {"Redline", "NeonCanyon", "RidgeRunner"};

// The application's music player (menu track by default, cross-fading over 2 s) and interface
// sound player, made once and kept across scenes.
void EnsurePlayers();

// The game mix (music under the car) and the menu mix (the car under the music), and the
// controller that switches between them, started on the game mix. The window manager hands it its
// events with Intialize once windows exist.
Runtime::AudioMixerSnapshot GameSnapshot();
Runtime::AudioMixerSnapshot MenuSnapshot();
AudioSnapshotsController& Snapshots();

// The player's car sounds: the engine's low and high layers and nitro hiss, the collision clunk,
// the nitro bottle and boost one-shots, and the race's cues.
void AddCarSounds(Runtime::GameObject& car);
} // namespace GameAudio
