/*
 * Drives the car render system through its public calls on a headless engine and checks request
 * ids, the queue of car instances and how often callbacks fire. Requests go in through the
 * fixture's Enqueue, engine.Step() lets the system work on them, and a Recorder counts the
 * callbacks and keeps the last texture. Take() returns the count and resets it, so an expectation
 * on it covers only the frames since the previous Take(). The callbacks point at their Recorder,
 * which therefore has to outlive the frames that run while its request is queued.
 */
#include "tests/game/previews/PreviewsFixture.h"

#include "game/previews/CarRenderAnimator.h"
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Montaro::Models::Application::CarGraphics;
using Montaro::Models::Application::UserAvatar;

namespace
{

class CarRenderSystemTest : public PreviewsFixture
{
};

TEST_F(CarRenderSystemTest, OneInstancePerCarAndAvatarWithATexturePerRequest)
{
    // Both requests pass the same car and avatar pointers, so the second joins the first one's
    // instance: one queue entry with a count of 2, while each request still gets a texture of its
    // own.
    auto car = GraphicsTest::Car();
    auto avatar = std::make_shared<UserAvatar>();
    Recorder first, second;
    const int a = Enqueue(car, avatar, first);
    const int b = Enqueue(car, avatar, second);
    EXPECT_EQ(a, 2) << "the fixture's warm-up took 1: ids are never reused";
    EXPECT_EQ(b, 3);
    ASSERT_EQ(System().RenderQueue().size(), 1u);
    const CarRenderData& data = *System().RenderQueue()[0];
    ASSERT_TRUE(data.Container);
    EXPECT_EQ(data.Container->Name(), "1. Unnamed (Count: 2)");
    ASSERT_TRUE(data.CarObjectPresenter);
    EXPECT_EQ(data.CarObjectPresenter->CarData(), car) << "the instance wears the requested car";

    engine.Step();
    ASSERT_TRUE(first.texture && second.texture);
    EXPECT_NE(first.texture, second.texture);
    EXPECT_EQ(first.texture->Width(), 64);
    EXPECT_EQ(first.texture->Filter(), Runtime::FilterMode::Point);

    // DequeueRender takes the id by reference and overwrites it with -1, so the const ids are
    // copied before each call.
    int dropped = a;
    System().DequeueRender(dropped, car);
    EXPECT_EQ(dropped, -1);
    ASSERT_EQ(System().RenderQueue().size(), 1u) << "the other picture keeps the instance";
    // The container is held through a Ref, which turns false once the object is destroyed. It has
    // to be taken before the last dequeue, because the queue entry that leads to it is gone right
    // after.
    Runtime::Ref<Runtime::GameObject> containerRef = System().RenderQueue()[0]->Container;
    EXPECT_EQ(containerRef->Name(), "1. Unnamed (Count: 1)");
    int last = b;
    System().DequeueRender(last, car);
    EXPECT_TRUE(System().RenderQueue().empty());
    EXPECT_TRUE(System().RenderSettings().empty());
    // The queue and the settings are empty as soon as the request is dropped; the container is
    // only expected to be gone after the next frame.
    engine.Step();
    EXPECT_FALSE(containerRef) << "the hidden car goes with its last request";
}

TEST_F(CarRenderSystemTest, DifferentAvatarsMakeTwoInstancesAndDroppingOneLeavesTheOther)
{
    auto car = GraphicsTest::Car();
    car->Name = "Rocket";
    // Two separately made avatars, both left at their defaults, still give the car two instances.
    // The leading "1." is the same in both container names, so it does not number the queue
    // entries.
    auto one = std::make_shared<UserAvatar>();
    auto two = std::make_shared<UserAvatar>();
    Recorder r1, r2, r3;
    Enqueue(car, one, r1);
    const int onSecond = Enqueue(car, two, r2);
    Enqueue(car, two, r3);
    ASSERT_EQ(System().RenderQueue().size(), 2u);
    const CarRenderData& first = *System().RenderQueue()[0];
    const CarRenderData& second = *System().RenderQueue()[1];
    EXPECT_EQ(first.Container->Name(), "1. Rocket (Count: 1)");
    EXPECT_EQ(second.Container->Name(), "1. Rocket (Count: 2)");

    // This id belongs to the second instance, which holds the requests of r2 and r3. Dropping it
    // takes that instance from 2 requests to 1 and must leave the first instance at 1.
    int id = onSecond;
    System().DequeueRender(id, car);
    ASSERT_EQ(System().RenderQueue().size(), 2u);
    EXPECT_EQ(first.RenderSettings.size(), 1u) << "the request came off the instance that held it";
    EXPECT_EQ(second.RenderSettings.size(), 1u);
    EXPECT_EQ(second.Container->Name(), "1. Rocket (Count: 1)");
}

TEST_F(CarRenderSystemTest, UnknownRequestsOnlyResetTheCallersId)
{
    auto car = GraphicsTest::Car();
    Recorder recorder;
    const int known = Enqueue(car, nullptr, recorder);
    // The pairs are bound by value because DequeueRender writes to the id. They cover an id that
    // was never given out, a real id with another car, and -1 with no car at all; the caller's id
    // ends at -1 in each case.
    for (auto [id, carData] :
         std::vector<std::pair<int, std::shared_ptr<Montaro::Models::Application::CarData>>>{
             {known + 10, car}, {known, GraphicsTest::Car()}, {-1, nullptr}})
    {
        System().DequeueRender(id, carData);
        EXPECT_EQ(id, -1);
    }
    // The wrong car data took the id out of the map, but the instance and its request stay.
    ASSERT_EQ(System().RenderQueue().size(), 1u);
    EXPECT_EQ(System().RenderQueue()[0]->RenderSettings.size(), 1u);
}

// Which frames render after an event, for a still and a turntable picture of the same car.
TEST_F(CarRenderSystemTest, FramesRenderedAfterEachKindOfChange)
{
    struct Case
    {
        const char* what;
        // Edits the same graphics and avatar objects that were handed to Enqueue, so the system
        // has to notice the change by itself.
        std::function<void(CarGraphics&, UserAvatar&)> change;
        // Frames 1..3 after the change: did the OnChange / PerFrame picture render?
        std::vector<bool> still, turntable;
        // Decal id set before the requests are queued. Only the last row uses 1, the decal that
        // shows the avatar's number, and so only there does an avatar change redraw the still
        // picture.
        int decal = 3;
    };
    // A held turntable shows as {true, false, true}: it renders with the change, skips frame 2 and
    // goes on in frame 3. Without a hold it renders on all three frames, even when the change does
    // not concern the picture, because it is turning anyway. A still renders on frame 1 or not at
    // all.
    const std::vector<Case> cases = {
        {"thrusters colour: render, then fix particles and hold",
         [](CarGraphics& g, UserAvatar&) { g.SetColor2(3); },
         {true, false, false},
         {true, false, true}},
        {"primary colour: render, no hold",
         [](CarGraphics& g, UserAvatar&) { g.SetColor0(3); },
         {true, false, false},
         {true, true, true}},
        {"decal",
         [](CarGraphics& g, UserAvatar&) { g.Decal->SetPosition(0); },
         {true, false, false},
         {true, true, true}},
        {"roof item",
         [](CarGraphics& g, UserAvatar&) { g.RoofItem->SetID(0); },
         {true, false, false},
         {true, true, true}},
        {"skin: render, then both fixes and hold",
         [](CarGraphics& g, UserAvatar&) { g.SetSkinID(1); },
         {true, false, false},
         {true, false, true}},
        {"avatar while the decal is not the number",
         [](CarGraphics&, UserAvatar& a) { a.SetNumber(7); },
         {false, false, false},
         {true, true, true}},
        {"avatar under the number decal",
         [](CarGraphics&, UserAvatar& a) { a.SetNumber(8); },
         {true, false, false},
         {true, true, true},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto car = GraphicsTest::Car();
        car->Graphics->Decal->SetID(c.decal);
        auto avatar = std::make_shared<UserAvatar>();
        Recorder still, turntable;
        int stillID = Enqueue(car, avatar, still);
        int turntableID = Enqueue(car, avatar, turntable, RenderType::PerFrame);
        // Kept turning by a drag, so the turntable moves visibly on every frame it is not held back.
        System().RotateRender(turntableID, 3600.0f);
        // A new car: rendered at once, fixed on the next frame, then only the turntable goes on.
        const std::vector<std::pair<bool, bool>> arrival = {{true, true}, {false, false}, {false, true}};
        // Uses up the three arrival frames, so that the change below meets a settled car and its
        // frames are not mixed with those of the first render.
        for (const auto& [s, t] : arrival)
        {
            engine.Step();
            EXPECT_EQ(still.Take() > 0, s);
            EXPECT_EQ(turntable.Take() > 0, t);
        }
        // Applied between two steps, so "frame 1" is the first step that can see the change. The
        // checks ask only whether a picture rendered in a frame, not how many times.
        c.change(*car->Graphics, *avatar);
        for (size_t frame = 0; frame < 3; ++frame)
        {
            engine.Step();
            EXPECT_EQ(still.Take() > 0, c.still[frame]) << "frame " << frame + 1;
            EXPECT_EQ(turntable.Take() > 0, c.turntable[frame]) << "frame " << frame + 1;
        }
        // Both requests are dropped before this round's recorders go out of scope, since the
        // callbacks point at them; the extra step lets the system finish with the instance before
        // the next row.
        System().DequeueRender(stillID, car);
        System().DequeueRender(turntableID, car);
        engine.Step();
    }
}

TEST_F(CarRenderSystemTest, ASpinningTurntableDrawsAgainOnceTheCarHasMovedAPixelOrTheLastPictureHasAged)
{
    auto car = GraphicsTest::Car();
    Recorder small, large;
    Enqueue(car, nullptr, small, RenderType::PerFrame, {64, 64});
    Enqueue(car, nullptr, large, RenderType::PerFrame, {1024, 1024});
    engine.RunFrames(4 * 60); // up to its full spin of 4 degrees a second
    // Drops the calls made during the four seconds of spin-up, so that the next 60 frames, one
    // second, are counted alone. One picture every 0.1 s then makes 10.
    small.Take();
    large.Take();
    engine.RunFrames(60);
    // The small picture's pixel is a long way round at 4 degrees a second: it draws as the last picture
    // ages (every 0.1 s); the large one draws more often, and neither every frame.
    EXPECT_NEAR(small.Take(), 10, 1);
    // Ageing alone would give about 10 pictures, so more than 12 shows that movement triggers
    // draws as well. Fewer than 60 shows that frames are skipped: at 4 degrees a second the car
    // turns only about 0.067 degrees a frame.
    const int largeFrames = large.Take();
    EXPECT_GT(largeFrames, 12);
    EXPECT_LT(largeFrames, 60);
}

TEST_F(CarRenderSystemTest, StillPicturesCostNothingWhileNothingChanges)
{
    auto car = GraphicsTest::Car();
    Recorder recorder;
    Enqueue(car, nullptr, recorder);
    // Lets the new car go through its first render and the fixing that follows, so that the 30
    // frames counted below start from rest.
    engine.RunFrames(3);
    recorder.Take();
    const Runtime::Ref<Runtime::GameObject> container = System().RenderQueue()[0]->Container;
    engine.RunFrames(30);
    EXPECT_EQ(recorder.Take(), 0);
    EXPECT_FALSE(container->ActiveSelf()) << "a car nothing renders waits inactive";
    // The idle car is also moved 100 units down, not just switched off.
    EXPECT_EQ(container->GetTransform().LocalPosition(), Runtime::Vector3(0, -100, 0));
}

TEST_F(CarRenderSystemTest, ZeroSizeDisabledAndResizedRequests)
{
    auto car = GraphicsTest::Car();
    Recorder zero, disabled, resized;
    // A width of 0 is accepted as a request, but its callback does not fire.
    Enqueue(car, nullptr, zero, RenderType::PerFrame, {0, 40});
    const int off = Enqueue(car, nullptr, disabled, RenderType::PerFrame);
    const int sized = Enqueue(car, nullptr, resized);
    System().SetRenderActive(off, false);
    engine.Step();
    EXPECT_EQ(zero.Take(), 0);
    EXPECT_EQ(disabled.Take(), 0);
    ASSERT_TRUE(resized.texture);
    // Keeping this pointer keeps the old texture alive, so a new one cannot reuse its address and
    // the inequality check further down is meaningful.
    const auto before = resized.texture;
    resized.Take();

    System().SetRenderSize(sized, {64, 32});
    EXPECT_TRUE(System().RenderSettings().at(sized)->HaveRenderTexture())
        << "the same size keeps the texture";
    // A different size drops the texture at once; the replacement only arrives with a later
    // render, which is why frames run before it is checked.
    System().SetRenderSize(sized, {128, 96});
    EXPECT_FALSE(System().RenderSettings().at(sized)->HaveRenderTexture());
    engine.RunFrames(3);
    ASSERT_TRUE(resized.texture);
    EXPECT_NE(resized.texture, before);
    EXPECT_EQ(resized.texture->Width(), 128);
    EXPECT_EQ(resized.texture->Height(), 96);

    // Re-enabled, the request renders again and keeps its texture from then on.
    System().SetRenderActive(off, true);
    engine.Step();
    EXPECT_GT(disabled.Take(), 0);
}

// Passes false to the fixture to leave out its warm-up request. The stage scene is then not loaded
// when a test starts, and no id has been used yet.
class CarRenderStageTest : public PreviewsFixture
{
protected:
    CarRenderStageTest() : PreviewsFixture(false) {}
};

TEST_F(CarRenderStageTest, TheStageLoadsWithTheFirstRequestAndComesBackAfterAnUnload)
{
    EXPECT_FALSE(System().SceneLoaded());
    engine.Step();
    EXPECT_FALSE(Runtime::SceneManager::GetSceneByName(CarRenderSystem::SceneName)) << "nothing asked yet";
    Recorder recorder;
    EXPECT_EQ(Enqueue(GraphicsTest::Car(), nullptr, recorder), 1) << "ids start at 1";
    engine.Step();
    EXPECT_TRUE(System().SceneLoaded());
    EXPECT_TRUE(Runtime::SceneManager::GetSceneByName(CarRenderSystem::SceneName));
    // The request stays queued across the unload, so the next step finds work to do and loads the
    // stage again.
    Runtime::SceneManager::UnloadScene(CarRenderSystem::SceneName);
    EXPECT_FALSE(System().SceneLoaded());
    engine.Step();
    EXPECT_TRUE(System().SceneLoaded());
}

TEST_F(CarRenderSystemTest, TurntableSpinsUpToFourDegreesASecondAndEasesAfterATurn)
{
    auto car = GraphicsTest::Car();
    Recorder recorder;
    const int id = Enqueue(car, nullptr, recorder, RenderType::PerFrame);
    engine.RunFrames(4 * 60);
    const CarRenderSettings& settings = *System().RenderSettings().at(id);
    EXPECT_NEAR(settings.AutoRotationSpeed(), 4.0f, 0.06f);
    EXPECT_GT(settings.CurrentRotation(), 70.0f + 8.0f);

    const float before = settings.CurrentRotation();
    // Moves only the target angle. The shown angle follows over the next frames, and the automatic
    // spin falls to 0 on the first of them.
    System().RotateRender(id, 90.0f);
    EXPECT_FLOAT_EQ(settings.CurrentRotation(), before) << "a turntable eases, it does not jump";
    engine.Step();
    EXPECT_EQ(settings.AutoRotationSpeed(), 0.0f);
    EXPECT_GT(settings.CurrentRotation(), before);
    engine.RunFrames(120);
    EXPECT_NEAR(settings.CurrentRotation(), settings.TargetRotation(), 0.5f);
    // The car's yaw is the shown angle.
    const float yaw = System().RenderQueue()[0]->Container->GetTransform().EulerAngles().y;
    // The shown angle keeps growing past a full turn while the transform's yaw wraps, so 370
    // degrees has to be compared as 10.
    EXPECT_NEAR(std::fmod(settings.CurrentRotation(), 360.0f), yaw, 0.5f);
}

} // namespace
