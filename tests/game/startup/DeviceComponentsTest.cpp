/*
 * Checks small device-facing components in a headless scene: haptic playback, objects switched by
 * platform or test variant, opening web addresses, and the utility functions' fallback answers.
 * Several of them read process-wide state such as the haptic device, the test variant or an
 * environment variable, so the tests set it before the component acts and put it back at the end.
 * The two switching components do their work on activation, so their objects are configured while
 * inactive.
 */
#include "game/core/common/MontaroApp.h"
#include "game/startup/ActiveBasedOnTestVariant.h"
#include "game/startup/EnableOnPlatform.h"
#include "game/startup/HapticFeedback.h"
#include "game/startup/OpenURL.h"
#include "game/startup/UtilityFunctionsController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/IHapticDevice.h"
#include "tests/support/RecordingVibrator.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{

// The engine is declared first because members are initialised in order and the scene is created
// with the engine running.
struct Headless
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Device");
};
} // namespace

TEST(HapticFeedback, PlaysItsKindOnlyWhileTheSwitchIsOn)
{
    Headless h;
    auto vibrator = std::make_shared<RecordingVibrator>();
    Runtime::Haptics::SetDevice(vibrator);
    auto& go = h.scene.CreateGameObject("Haptic");
    auto& haptic = go.AddComponent<HapticFeedback>(HapticFeedback::FeedbackType::Heavy);
    Runtime::Haptics::SetEnabled(true);
    haptic.Play();
    haptic.SetType(HapticFeedback::FeedbackType::Selection);
    haptic.Play();
    EXPECT_EQ(vibrator->Played,
              (std::vector{Runtime::HapticKind::HeavyImpact, Runtime::HapticKind::Selection}));
    Runtime::Haptics::SetEnabled(false);
    // Goes through the kinds 0 to 6 with the switch off; the recorder must stay at the two plays
    // from before.
    for (int kind = 0; kind <= 6; ++kind)
    {
        haptic.SetType(static_cast<HapticFeedback::FeedbackType>(kind));
        haptic.Play();
    }
    EXPECT_EQ(vibrator->Played.size(), 2u);
    // Switch and device are shared by the whole process, so later tests would otherwise find
    // haptics off and this recorder attached.
    Runtime::Haptics::SetEnabled(true);
    Runtime::Haptics::SetDevice(nullptr);
}

TEST(EnableOnPlatform, ActivatesTargetsOnListedPlatformsOnly)
{
    Headless h;
    struct Case
    {
        std::vector<Runtime::RuntimePlatform> Platforms;
        bool Active;
    };
    // The second row expects the tests to run on neither of the two phone platforms. An empty list
    // matches no platform, so the target stays off.
    const Case cases[] = {
        {{Runtime::CurrentPlatform()}, true},
        {{Runtime::RuntimePlatform::Android, Runtime::RuntimePlatform::IPhonePlayer}, false},
        {{}, false}};
    for (const Case& c : cases)
    {
        auto& target = h.scene.CreateGameObject("Target");
        target.SetActive(false);
        auto& switcher = h.scene.CreateGameObject("Switch");
        // Adding the component to an active object would let it act before its lists are filled;
        // the activation below is what makes it look at them.
        switcher.SetActive(false);
        auto& enable = switcher.AddComponent<EnableOnPlatform>();
        enable._platforms = c.Platforms;
        enable._targets.push_back(Runtime::Ref<Runtime::GameObject>(target));
        switcher.SetActive(true);
        EXPECT_EQ(target.ActiveSelf(), c.Active);
    }
}

TEST(ActiveBasedOnTestVariant, ShowsTargetsOnlyForListedVariants)
{
    Headless h;
    struct Case
    {
        std::vector<int> Variants;
        int Variant;
        bool StartActive, Active;
    };
    // A filled list switches the target by membership: variant 2 is in {1, 2} and shows it, 0 is
    // not and hides it. An empty list leaves the target as it was, which is why the last two rows
    // start from different states.
    const Case cases[] = {{{1, 2}, 1, false, true},
                          {{1, 2}, 2, false, true},
                          {{1, 2}, 0, true, false},
                          {{}, 0, true, true},
                          {{}, 3, false, false}};
    for (const Case& c : cases)
    {
        MontaroApp::TestVariant = c.Variant;
        auto& target = h.scene.CreateGameObject("Target");
        target.SetActive(c.StartActive);
        auto& switcher = h.scene.CreateGameObject("Switch");
        switcher.SetActive(false);
        auto& variant = switcher.AddComponent<ActiveBasedOnTestVariant>();
        variant._variants = c.Variants;
        variant._targets.push_back(Runtime::Ref<Runtime::GameObject>(target));
        // The component lists itself as a behaviour, so its own enabled flag shows whether
        // behaviours are switched along with the targets.
        variant._behaviours.push_back(Runtime::Ref<Runtime::Component>(&variant));
        switcher.SetActive(true);
        EXPECT_EQ(target.ActiveSelf(), c.Active) << c.Variant;
        // With an empty list the component stays enabled even when the target started inactive, as
        // in the last row.
        EXPECT_EQ(variant.Enabled(), c.Variants.empty() || c.Active) << c.Variant;
    }
    MontaroApp::TestVariant = 0;
}

TEST(OpenURL, OnlyWebAddressesAreHandedOnAsOneArgument)
{
    struct Case
    {
        const char* Url;
        bool Web;
    };
    // The scheme is matched without regard to case. Other schemes, option-like text, a line break
    // inside the address and a scheme with nothing after it are all refused.
    for (Case c :
         {Case{"https://example.org/a?b=c&d", true}, Case{"HTTP://x", true},
          Case{"file:///etc/passwd", false}, Case{"--help", false}, Case{"javascript:alert(1)", false},
          Case{"https://x\n-y", false}, Case{"https://", false}, Case{"", false}})
        EXPECT_EQ(OpenURL::IsWebAddress(c.Url), c.Web) << c.Url;

    // A stand-in opener that records its arguments: the address arrives as one argument, untouched.
    TestSupport::TempDir dir;
    auto script = dir.Path() / "opener.sh";
    auto out = dir.Path() / "args.txt";
    // The script prints the argument count and then each argument, each followed by '|', so a
    // split address would change the leading 1. The temporary stream closes at the end of the
    // statement, so the script is complete before it is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    setenv("MONTARO_URL_OPENER", script.c_str(), 1);
    Headless h;
    auto& go = h.scene.CreateGameObject("Button");
    // Holds characters a shell would act on: a semicolon, a command substitution, an ampersand and
    // quotes. Had a shell read the address, the text would arrive changed or a file "nope" would
    // appear.
    auto& open = go.AddComponent<OpenURL>("https://example.org/x?a=1;$(touch nope)&b='2'");
    open.Open();
    std::string args;
    // The opener runs as a separate process, so its output is polled, for about 200 x 10 ms = 2 s
    // at most.
    for (int i = 0; i < 200 && args.empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        args = s.str();
    }
    EXPECT_EQ(args, "1|https://example.org/x?a=1;$(touch nope)&b='2'|");
    EXPECT_FALSE(std::filesystem::exists("nope"));

    Runtime::ScopedLogCapture log;
    open.SetUrl("file:///etc/passwd");
    open.Open();
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "Not a web address"));
    // The environment belongs to the process, and the script disappears with the temporary folder.
    unsetenv("MONTARO_URL_OPENER");
}

TEST(UtilityFunctionsController, AnswersAsWithoutTheNativeSide)
{
    Headless h;
    auto& go = h.scene.CreateGameObject("Utility");
    auto& utility = go.AddComponent<UtilityFunctionsController>();
    EXPECT_EQ(UtilityFunctionsController::_instance, &utility);
    EXPECT_FALSE(UtilityFunctionsController::IsiCloudAvailable());
    EXPECT_EQ(UtilityFunctionsController::iCloudID(), "dummy");
    EXPECT_EQ(UtilityFunctionsController::iCloudGetString("k"), "");
    EXPECT_EQ(UtilityFunctionsController::GetLocalTimezoneOffset(), 0);
    // The diagonal of 300 by 400 pixels is 500 pixels, and at 100 pixels per inch that is 5
    // inches.
    EXPECT_FLOAT_EQ(UtilityFunctionsController::GetDisplaySizeInInches(300, 400, 100), 5.0f);
    Runtime::ScopedLogCapture log;
    // Set by hand as if a screenshot were under way; the error callback has to clear it as well as
    // log.
    UtilityFunctionsController::isTakingScreenshot = true;
    utility.ScreenshotCallbackError("disk full");
    EXPECT_TRUE(log.Contains("Screenshot callback error: disk full"));
    EXPECT_FALSE(UtilityFunctionsController::isTakingScreenshot);
}
