/*
 * Steps the music player through its blends in frames of 1/64 s and checks which clip is set, how
 * loud it is and what reaches the output. Each test first calls Make with its own blend curve,
 * because the player does not exist before that. The clips are constant, so the captured level is
 * simply the clip's value times its volume, summed over what plays. The last test drives the same
 * player through RaceMusicController.
 */
#include "game/audio/AmbientMusicPlayer.h"
#include "game/audio/RaceMusicController.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "tests/game/audio/AudioSceneFixture.h"

namespace
{
std::shared_ptr<const AudioSettings> Track(std::shared_ptr<const Runtime::AudioClip> clip, float volume)
{
    return std::make_shared<AudioSettings>(AudioSettings{std::move(clip), volume});
}

class MusicPlayer : public AudioSceneFixture
{
protected:
    // Blends over 1 s: progress moves by 1/64 a frame.
    void Make(Runtime::AnimationCurve curve)
    {
        player = &Runtime::CreateGameObject("Music").AddComponent<AmbientMusicPlayer>();
        player->SetUp(menu, 1.0f, std::move(curve), false);
        Frames(1);
    }
    Runtime::AudioSource& Source() { return *player->Source(); }

    // Different volumes tell the tracks apart by level: the menu reads 0.5 and the race 0.5 × 0.8
    // = 0.4.
    const std::shared_ptr<const AudioSettings> menu = Track(Constant(0.5f, 30.0f, "menu"), 1.0f);
    const std::shared_ptr<const AudioSettings> race = Track(Constant(0.5f, 30.0f, "race"), 0.8f);
    AmbientMusicPlayer* player = nullptr;
};
} // namespace

TEST_F(MusicPlayer, PlayingWhileNothingPlaysStartsAtTheMiddleWithTheNewClipAtOnce)
{
    // A V-shaped curve: full at both ends and silent in the middle, where the clip changes.
    Make({{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    player->Play(race);
    // No fade-out: the clip is switched and playing in the same frame, at the curve's middle.
    EXPECT_EQ(Source().Clip(), race->AudioClip);
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().Volume(), 0.0f);
    EXPECT_EQ(player->CurrentAudioSettings(), race);
    Frames(16); // progress 0.75
    // Halfway between the keys at 0.5 and 1, with flat tangents, the curve gives 0.5, which is
    // then scaled by the track's volume.
    EXPECT_NEAR(Source().Volume(), 0.5f * 0.8f, 1e-4f);
    Frames(32);
    EXPECT_FALSE(player->IsBlending());
    EXPECT_NEAR(Source().Volume(), 0.8f, 1e-4f);
    // What plays is the race track at its volume.
    EXPECT_NEAR(Level(), 0.5f * 0.8f, 1e-4f);
}

TEST_F(MusicPlayer, FadeOutStepsAtMostAQuarterAFrameThenSwitchesAtTheMiddle)
{
    // Falls to silence at once: only the per-frame cap slows the fade.
    Make({{0.0f, 1.0f, 0.0f, 0.0f},
          {0.01f, 0.0f, 0.0f, 0.0f},
          {0.99f, 0.0f, 0.0f, 0.0f},
          {1.0f, 1.0f, 0.0f, 0.0f}});
    player->PlayDefault();
    // Lets the first blend finish, so that the fade-out measured below starts from full volume.
    Frames(70);
    ASSERT_FALSE(player->IsBlending());
    ASSERT_FLOAT_EQ(Source().Volume(), 1.0f);

    player->Play(race);
    std::vector<float> volumes;
    int switchFrame = -1, endFrame = -1;
    for (int frame = 1; frame <= 70; ++frame)
    {
        Frames(1);
        volumes.push_back(Source().Volume());
        if (switchFrame < 0 && Source().Clip() == race->AudioClip)
            switchFrame = frame;
        if (endFrame < 0 && !player->IsBlending())
            endFrame = frame;
    }
    // From 1 the volume drops by 0.25 a frame although the curve is already at zero. Quarters are
    // exact in floating point, so the values can be compared for equality.
    EXPECT_EQ(std::vector<float>(volumes.begin(), volumes.begin() + 5),
              (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
    // Progress reaches 0.5 on frame 32; the frame after the first past 1 (65) ends the blend.
    EXPECT_EQ(switchFrame, 32);
    EXPECT_EQ(endFrame, 66);
    EXPECT_NEAR(volumes.back(), 0.8f, 1e-4f);
}

TEST_F(MusicPlayer, MusicGoesOnWhileTheGameIsPausedAndCarSoundsDoNot)
{
    // A flat curve keeps the blend from changing the volume, so the levels below are plain sums.
    Make({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    player->PlayDefault();
    Runtime::AudioSource& car = Runtime::CreateGameObject("Car").AddComponent<Runtime::AudioSource>();
    car.SetClip(Constant(0.25f, 30.0f));
    car.SetLoop(true);
    car.Play();
    Frames(70);
    // Music at 0.5 plus the car at 0.25.
    EXPECT_NEAR(Level(), 0.75f, 1e-4f);
    Runtime::Time::SetTimeScale(0.0f);
    Frames(5);
    // With time stopped the car drops out and only the music is left.
    EXPECT_NEAR(Level(), 0.5f, 1e-4f);
    // A blend started while paused still runs (unscaled).
    player->Play(race);
    Frames(70);
    EXPECT_FALSE(player->IsBlending());
    EXPECT_NEAR(Level(), 0.4f, 1e-4f);
    Runtime::Time::SetTimeScale(1.0f);
    Frames(2);
    // The race track at 0.4 plus the car, which is heard again at 0.25.
    EXPECT_NEAR(Level(), 0.65f, 1e-4f);
}

TEST_F(MusicPlayer, RaceMusicPlaysFromItsListAndHandsBackToTheDefault)
{
    Make({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    player->PlayDefault();
    Frames(70);
    RaceMusicController controller;
    controller.Play(); // empty list: nothing changes
    EXPECT_EQ(player->CurrentAudioSettings(), menu);
    EXPECT_FALSE(player->IsBlending());

    // With a single track in the list, the choice is certain.
    controller.SetAudioClips({race});
    controller.Play();
    // The current settings change as soon as a track is asked for, but the source gets the new
    // clip only in the middle of the blend. That is why frames are run before the clip is checked.
    EXPECT_EQ(player->CurrentAudioSettings(), race);
    Frames(70);
    EXPECT_EQ(Source().Clip(), race->AudioClip);
    controller.Stop();
    EXPECT_EQ(player->CurrentAudioSettings(), menu);
    Frames(70);
    EXPECT_EQ(Source().Clip(), menu->AudioClip);
}
