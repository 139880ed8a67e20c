/*
 * Loads clips and music settings when first asked for, keeps them in a cache held per engine, and
 * builds the objects that play them. Requests for sounds and tracks look in the cache first and
 * fall back to LoadClip, which yields a clip or logs the reason and yields null. EnsurePlayers
 * makes the players that outlive scenes, while AddCarSounds hangs sources on one car and ties them
 * to its speed, nitro and collision modules. The mixer's snapshots controller lives in the same
 * cache and is made on first use.
 */
#include "content/audio/GameAudio.h"

#include "content/support/LinearCurve.h"
#include "game/audio/AmbientMusicPlayer.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/AudioSnapshotsController.h"
#include "game/audio/CarCollisionSound.h"
#include "game/audio/CarEngineSound.h"
#include "game/audio/NitroOneshotSounds.h"
#include "game/audio/RaceCueSounds.h"
#include "game/audio/UISoundPlayer.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/Speedometer.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"
#include "runtime/platform/Json.h"
#include "runtime/platform/Paths.h"

#include <map>

namespace GameAudio
{
namespace
{
// The engine's pitch climbs over the car's whole speed range (about 165 km/h), not just to 108 km/h.
constexpr float CarTopSpeed = 46.0f;
// A music track's file is a few megabytes at most.
constexpr size_t MaxAudioFileBytes = 16u * 1024u * 1024u;

// One instance belongs to the current engine, so the loaded audio is shared by its scenes.
struct Cache
{
    // The transparent comparison lets Sound search by string_view without building a string. A
    // null clip stored here is a remembered failure.
    std::map<std::string, std::shared_ptr<const Runtime::AudioClip>, std::less<>> sounds;
    std::map<std::string, std::shared_ptr<const AudioSettings>, std::less<>> music;
    bool musicRead = false;
    std::unique_ptr<AudioSnapshotsController> snapshots;
};

// There are two ways to fail, reading the resource and making a clip of its bytes. Both are logged
// and give null, which callers store or pass on like a clip.
std::shared_ptr<const Runtime::AudioClip> LoadClip(const std::string& relative)
{
    auto bytes = Runtime::Paths::ReadResource(relative, MaxAudioFileBytes);
    if (!bytes)
    {
        Runtime::Log::Error("Audio: " + relative + ": " + bytes.Error());
        return nullptr;
    }
    auto clip = Runtime::AudioClip::FromBytes(relative, std::move(bytes.Value()));
    if (!clip)
    {
        Runtime::Log::Error("Audio: " + clip.Error());
        return nullptr;
    }
    return clip.Value();
}

void ReadMusic(Cache& cache)
{
    // Set before the read, so a missing or malformed list is reported once and then treated as an
    // empty one.
    cache.musicRead = true;
    auto text = Runtime::Paths::ReadResourceText("music/tracks.json", 64 * 1024);
    if (!text)
    {
        Runtime::Log::Error("Audio: music/tracks.json: " + text.Error());
        return;
    }
    // Exceptions are off for the parse: bad text gives a discarded value, which is not an object
    // and so fails the check below.
    const nlohmann::json json = nlohmann::json::parse(text.Value(), nullptr, false);
    // The order matters: value() throws on anything but an object, and reading an absent key of a
    // const json is undefined, so is_object and contains come first.
    if (!json.is_object() || json.value("version", 0) != 1 || !json.contains("tracks") ||
        !json["tracks"].is_array())
    {
        Runtime::Log::Error("Audio: music/tracks.json is not a version 1 track list");
        return;
    }
    for (const nlohmann::json& track : json["tracks"])
    {
        // An entry without a string name and file is skipped without a log line, and the rest of
        // the list still loads.
        if (!track.is_object() || !track.contains("name") || !track["name"].is_string() ||
            !track.contains("file") || !track["file"].is_string())
            continue;
        auto settings = std::make_shared<AudioSettings>();
        // A missing volume counts as 1, and one outside 0 to 1 is pulled in, so 1.5 becomes 1.
        settings->Volume = std::clamp(track.value("volume", 1.0f), 0.0f, 1.0f);
        // Tracks stay compressed in memory (streamed as they play): about a megabyte each.
        settings->AudioClip = LoadClip("music/" + track["file"].get<std::string>());
        // A repeated name replaces the earlier entry. A track whose clip failed still gets its
        // entry, with a null clip, so Music returns settings for it and null only for names not
        // listed.
        cache.music[track["name"].get<std::string>()] = settings;
    }
}

Cache& CurrentCache()
{
    return Runtime::Engine::CurrentState<Cache>();
}
} // namespace

// The name carries neither folder nor extension: "UIBack" reads sounds/UIBack.wav.
std::shared_ptr<const Runtime::AudioClip> Sound(std::string_view name)
{
    Cache& cache = CurrentCache();
    if (auto it = cache.sounds.find(name); it != cache.sounds.end())
        return it->second;
    auto clip = LoadClip("sounds/" + std::string(name) + ".wav");
    // Null is stored too, so a missing file is neither read nor logged again on later calls.
    cache.sounds.emplace(std::string(name), clip);
    return clip;
}

// The first call reads the whole track list and loads every listed clip, so it costs far more than
// later ones.
std::shared_ptr<const AudioSettings> Music(const std::string& name)
{
    Cache& cache = CurrentCache();
    if (!cache.musicRead)
        ReadMusic(cache);
    // The prefix is six characters long: "Music/Redline" becomes "Redline", the form the track
    // list uses as its key.
    const std::string key = name.starts_with("Music/") ? name.substr(6) : name;
    auto it = cache.music.find(key);
    return it == cache.music.end() ? nullptr : it->second;
}

// Sound sits 6 above Music here; in MenuSnapshot it sits 10 below.
Runtime::AudioMixerSnapshot GameSnapshot()
{
    Runtime::AudioMixerSnapshot mix;
    mix[Runtime::AudioGroup::Music] = -9.0f;
    mix[Runtime::AudioGroup::Sound] = -3.0f;
    mix[Runtime::AudioGroup::UI] = -2.0f;
    return mix;
}

Runtime::AudioMixerSnapshot MenuSnapshot()
{
    Runtime::AudioMixerSnapshot mix;
    mix[Runtime::AudioGroup::Music] = -4.0f;
    mix[Runtime::AudioGroup::Sound] = -14.0f;
    mix[Runtime::AudioGroup::UI] = 0.0f;
    return mix;
}

AudioSnapshotsController& Snapshots()
{
    Cache& cache = CurrentCache();
    if (!cache.snapshots)
    {
        cache.snapshots = std::make_unique<AudioSnapshotsController>(GameSnapshot(), MenuSnapshot());
        // Started without window events, so the controller is usable before any window exists.
        // WindowAudioLink calls this again with a real event source.
        cache.snapshots->Intialize(nullptr);
    }
    return *cache.snapshots;
}

// Each player has its own IsCreated guard, so repeated calls, for instance from each scene, add
// nothing and one player can be made without the other.
void EnsurePlayers()
{
    Snapshots();
    if (!AmbientMusicPlayer::IsCreated())
    {
        Runtime::GameObject& go = Runtime::CreateGameObject("AmbientMusicPlayer");
        // Over the 2 s fade the curve reaches zero at 0.9 s and leaves it at 1.1 s, which gives
        // the switch 0.2 s of silence.
        AmbientMusicPlayer& player = go.AddComponent<AmbientMusicPlayer>();
        // Down to silence just before the middle, up again just after: the switch happens unheard.
        player.SetUp(Music(MenuTrack), 2.0f,
                     LinearCurve({{0.0f, 1.0f}, {0.45f, 0.0f}, {0.55f, 0.0f}, {1.0f, 1.0f}}), true);
        player.DontDestroyOnLoad();
    }
    if (!UISoundPlayer::IsCreated())
    {
        Runtime::GameObject& go = Runtime::CreateGameObject("UISoundPlayer");
        UISoundPlayer& player = go.AddComponent<UISoundPlayer>();
        player.SetTypedAudioClips({
            {UISound::Select, Sound("UISelect"), 0.6f},
            {UISound::Button, Sound("UIButton"), 0.8f},
            {UISound::Tab, Sound("UITab"), 0.7f},
            {UISound::Back, Sound("UIBack"), 0.8f},
            {UISound::Reject, Sound("UIReject"), 0.8f},
        });
        player.DontDestroyOnLoad();
    }
}

namespace
{
// Each source gets its own child object, so it moves with the car and components that drive it can
// sit beside it.
Runtime::AudioSource& SourceOn(Runtime::GameObject& car, const char* name, int priority)
{
    Runtime::GameObject& go = Runtime::CreateGameObject(name);
    go.GetTransform().SetParent(&car.GetTransform(), false);
    Runtime::AudioSource& source = go.AddComponent<Runtime::AudioSource>();
    source.SetGroup(Runtime::AudioGroup::Sound);
    source.SetPriority(priority);
    return source;
}
} // namespace

void AddCarSounds(Runtime::GameObject& car)
{
    // A Speedometer on the car or its children is preferred; SimpleCarControls stands in where
    // there is none, since both serve as ISpeedometer.
    ISpeedometer* speedometer = car.GetComponentInChildren<Speedometer>();
    if (!speedometer)
        speedometer = car.GetComponent<SimpleCarControls>();
    CarNitroModule* nitro = car.GetComponent<CarNitroModule>();
    CarCollisionModule* collisions = car.GetComponent<CarCollisionModule>();
    // Checked before anything is created, so a car gets the full set of sounds or none of it.
    if (!speedometer || !nitro || !collisions)
    {
        Runtime::Log::Error("Audio: the car lacks a speedometer, nitro or collision module; it stays silent");
        return;
    }
    // One row per looping layer. Both curves give volume factors, the first by speed and the
    // second by boost progress.
    struct Layer
    {
        const char* name;
        const char* clip;
        Runtime::AnimationCurve speedVolume;
        Runtime::AnimationCurve nitroVolume;
    };
    // The low layer carries idle and low revs and fades under the high one as speed builds; the boost
    // lifts both a little. The hiss sounds only while a boost runs (progress strictly inside 0 ... 1).
    const Layer layers[] = {
        {"EngineLow", "EngineLow", LinearCurve({{0.0f, 0.3f}, {0.5f, 0.45f}, {1.0f, 0.35f}, {1.5f, 0.3f}}),
         LinearCurve({{0.0f, 1.0f}, {0.05f, 1.15f}, {0.8f, 1.15f}, {1.0f, 1.0f}})},
        {"EngineHigh", "EngineHigh", LinearCurve({{0.0f, 0.02f}, {0.4f, 0.3f}, {1.0f, 0.8f}, {1.5f, 0.85f}}),
         LinearCurve({{0.0f, 1.0f}, {0.05f, 1.3f}, {0.8f, 1.3f}, {1.0f, 1.0f}})},
        {"NitroLayer", "NitroLoop", LinearCurve({{0.0f, 0.8f}, {1.0f, 0.9f}}),
         LinearCurve({{0.0f, 0.0f}, {0.04f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}})},
    };
    // At 0.5 on the speed axis the low layer stands at 0.45 and the high one near 0.38; at 1.0
    // they are 0.35 and 0.8, so the high layer has taken over.
    for (const Layer& layer : layers)
    {
        Runtime::AudioSource& source = SourceOn(car, layer.name, 160);
        source.SetClip(Sound(layer.clip));
        CarEngineSound& engine = source.GetGameObject().AddComponent<CarEngineSound>();
        engine.SetUp(*speedometer, *nitro, source, {layer.speedVolume, layer.nitroVolume});
        engine.SetRange(CarTopSpeed, 0.75f, 2.5f, 1.0f);
    }
    Runtime::AudioSource& hits = SourceOn(car, "CollisionSound", 140);
    hits.GetGameObject().AddComponent<CarCollisionSound>().SetUp(*collisions, hits, Sound("Collision"));
    // The claim and use sounds share this one source, as both are one-shots driven by the same
    // nitro module.
    Runtime::AudioSource& oneShots = SourceOn(car, "NitroSounds", 150);
    oneShots.GetGameObject().AddComponent<ClaimNitroOneshotSound>().SetUp(*nitro, oneShots,
                                                                          Sound("NitroClaim"), 0.8f);
    oneShots.GetGameObject().AddComponent<UseNitroOneshotSound>().SetUp(*nitro, oneShots, Sound("NitroFire"));
    // Only the source sits on the child here; the cue component goes on the car itself. The clips
    // are passed in the order beep, go, checkpoint.
    Runtime::AudioSource& cues = SourceOn(car, "RaceCues", 190);
    car.AddComponent<RaceCueSounds>().SetUp(
        cues, {Sound("CountdownBeep"), Sound("CountdownGo"), Sound("Checkpoint")});
}

} // namespace GameAudio
