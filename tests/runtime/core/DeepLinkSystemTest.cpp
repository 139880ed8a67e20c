/*
 * Checks that links handed over by later claims of one directory reach DeepLinks subscribers, in
 * order, while the first claimant's engine runs frames.
 */
#include "runtime/core/DeepLinkSystem.h"
#include "runtime/core/DeepLinks.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/SingleInstance.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A link handed to the running instance reaches the engine's DeepLinks as a frame begins.
TEST(DeepLinkSystem, RaisesTheLinksOtherLaunchesHandOver)
{
    TestSupport::TempDir dir;
    auto running = Runtime::SingleInstance::Claim(dir.Path(), "");
    ASSERT_TRUE(running) << running.Error();
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    engine.AddSystem<Runtime::DeepLinkSystem>(*running.Value());
    std::vector<std::string> seen;
    // Declared after `seen`, so the subscription ends before the vector its handler writes to.
    auto subscription = Runtime::DeepLinks::Current().Activated.SubscribeScoped([&](const std::string& link)
                                                                                { seen.push_back(link); });

    // The directory is already held, so each claim passes its link to the holder and still reports
    // success.
    for (const char* link : {"montaro://tournament?tournamentPwd=1", "montaro://tournament?tournamentPwd=2"})
        ASSERT_TRUE(Runtime::SingleInstance::Claim(dir.Path(), link));
    // Hand-over is not immediate, so frames run until both links are in, or 500 frames of at least
    // 2 ms have passed.
    for (int i = 0; i < 500 && seen.size() < 2; ++i)
    {
        engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"montaro://tournament?tournamentPwd=1",
                                              "montaro://tournament?tournamentPwd=2"}));
}
