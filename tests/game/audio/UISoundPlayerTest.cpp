/*
 * Tells interface sounds apart by loudness: each entry of the player's list has its own level, so
 * the level measured a frame after a request shows which entry played. One test asks for sounds
 * directly through the static PlaySound. The other also raises a window's closing event and lets
 * PlayUISoundAfterCloseWindow make the request.
 */
#include "game/audio/UISoundPlayer.h"
#include "game/audio/IWindowEvents.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "tests/game/audio/AudioSceneFixture.h"

namespace
{
class ClosingWindows final : public IWindowEvents
{
public:
    Runtime::Event<>& WindowOpened() override { return opened; }
    Runtime::Event<>& WindowClosing() override { return closing; }
    Runtime::Event<>& WindowClosed() override { return closed; }
    bool HasFocusedWindow() const override { return false; }
    Runtime::Event<> opened, closing, closed;
};

class InterfaceSounds : public AudioSceneFixture
{
protected:
    InterfaceSounds()
    {
        player = &Runtime::CreateGameObject("UISoundPlayer").AddComponent<UISoundPlayer>();
        // Each entry's clip level tells which one played; the types are deliberately out of order.
        std::vector<TypedAudioClip> clips;
        // Entry i has type 4 - i and is heard at 0.1 * (i + 1) * 0.5, which gives 0.05, 0.1, 0.15,
        // 0.2 and 0.25.
        for (int i = 0; i < 5; ++i)
            clips.push_back({UISound(4 - i), Constant(0.1f * float(i + 1), 0.05f), 0.5f});
        player->SetTypedAudioClips(std::move(clips));
        Frames(1);
    }
    float Played(UISound sound)
    {
        // Lets an earlier short clip run out first, otherwise its level would add to the one
        // measured.
        Frames(10);
        UISoundPlayer::PlaySound(sound);
        Frames(1);
        return Level();
    }
    UISoundPlayer* player = nullptr;
};
} // namespace

TEST_F(InterfaceSounds, PlayTheEntryAtTheEnumerationsIndexWhateverItsType)
{
    // Select is index 0, although the entry there is typed with the last value, 4.
    EXPECT_NEAR(Played(UISound::Select), 0.05f, 1e-4f);
    EXPECT_NEAR(Played(UISound::Back), 0.2f, 1e-4f); // the fourth entry, typed Button
    EXPECT_NEAR(Played(UISound::Reject), 0.25f, 1e-4f);
    // A list shorter than the enumeration plays nothing for the missing ones.
    player->SetTypedAudioClips({{UISound::Select, Constant(0.1f, 0.05f), 1.0f}});
    EXPECT_NEAR(Played(UISound::Tab), 0.0f, 1e-4f);
}

TEST_F(InterfaceSounds, PlayWhileTheGameIsPausedAndWhenAWindowStartsClosing)
{
    Runtime::Time::SetTimeScale(0.0f);
    EXPECT_NEAR(Played(UISound::Button), 0.1f, 1e-4f);

    auto windows = std::make_shared<ClosingWindows>();
    PlayUISoundAfterCloseWindow& onClose =
        Runtime::CreateGameObject("Window").AddComponent<PlayUISoundAfterCloseWindow>();
    onClose.SetUp(windows, UISound::Tab);
    Frames(10);
    // Just the closing event is raised, so the sound cannot come from the opened or closed one.
    windows->closing.Raise();
    Frames(1);
    // Tab is index 2, whose entry is heard at 0.3 * 0.5 = 0.15.
    EXPECT_NEAR(Level(), 0.15f, 1e-4f);
    // Inactive, it stays quiet.
    onClose.GetGameObject().SetActive(false);
    Frames(10);
    windows->closing.Raise();
    Frames(1);
    EXPECT_NEAR(Level(), 0.0f, 1e-4f);
}
