/*
 * Tests how a car picture in the UI turns into a render request and follows its game object
 * afterwards. The presenter works out the texture size from its rect, hands the car to the render
 * system and remembers the request id; after an engine step the view shows the resulting texture.
 * Drags, activity changes, resizes and destruction are then passed on to that same request. The
 * tests look it up by id in the system's settings and queue, so they have to step the engine
 * wherever the work happens in a frame.
 */
#include "tests/game/previews/PreviewsFixture.h"

#include "game/previews/CarRenderPresenter.h"
#include "game/previews/CarRenderView.h"
#include "runtime/ui/EventData.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

using Montaro::Models::Application::UserAvatar;

namespace
{

class CarRenderPresenterTest : public PreviewsFixture
{
protected:
    // A picture as a garage cell has it: rect, image, view, presenter.
    CarRenderPresenter& Picture(RenderType type = RenderType::OnChange, Runtime::Vector2 size = {960, 540})
    {
        // The image is added before the view, which takes a pointer to it, and the presenter comes
        // last, once the parts it works with are in place.
        Runtime::GameObject& go = scene.CreateGameObject("CarPicture");
        go.AddComponent<Runtime::UI::RectTransform>(size);
        auto& image = go.AddComponent<Runtime::UI::Image>();
        go.AddComponent<CarRenderView>(&image);
        return go.AddComponent<CarRenderPresenter>(type, CameraType::WholeCar);
    }
    // The object must have a view, as those made by Picture do, since the result is dereferenced
    // unchecked.
    static CarRenderView& View(CarRenderPresenter& presenter)
    {
        return *presenter.GetGameObject().GetComponent<CarRenderView>();
    }
};

// Each side is multiplied by screen width / 1920. On 1280, 960 x 540 becomes 640 x 360 and 100
// becomes 66.67, so 67. On 1920 the factor is 1, so 2.5 and 3.5 show the rounding: both go to the
// even neighbour, 2 and 4.
TEST(CarRenderSizeTest, RectTimesScreenShareRoundedHalvesToEven)
{
    struct Case
    {
        float width, height;
        int screen;
        RenderSize expected;
    };
    for (const Case& c : {Case{960, 540, 1280, {640, 360}}, Case{2.5f, 3.5f, 1920, {2, 4}},
                          Case{512, 512, 3840, {1024, 1024}}, Case{0, 100, 1280, {0, 67}}})
        EXPECT_EQ(CarRenderPresenter::RenderSizeFor(c.width, c.height, c.screen), c.expected)
            << c.width << " x " << c.height << " on " << c.screen;
}

TEST_F(CarRenderPresenterTest, SetDataRequestsAPictureAndTheViewShowsItsTexture)
{
    CarRenderPresenter& presenter = Picture();
    auto car = GraphicsTest::Car();
    presenter.SetData(car, nullptr);
    const int id = presenter.RenderID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(presenter.CurrentRenderSize(), (RenderSize{640, 360}));
    // The request exists as soon as SetData returns, but the sprite is checked after a frame has
    // run.
    engine.Step();
    Runtime::UI::Image& image = *View(presenter).RawImage();
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(image.GetSprite()->texture, System().RenderSettings().at(id)->RenderTexture());
    EXPECT_EQ(image.GetSprite()->texture->Width(), 640);

    // The same car again changes nothing; another car replaces the request.
    presenter.SetData(car, nullptr);
    EXPECT_EQ(presenter.RenderID(), id);
    // A new car object gets the next id, and the old request leaves both the queue and the
    // settings, so replaced pictures do not pile up.
    presenter.SetData(GraphicsTest::Car(), nullptr);
    EXPECT_EQ(presenter.RenderID(), id + 1);
    EXPECT_EQ(System().RenderQueue().size(), 1u);
    EXPECT_EQ(System().RenderSettings().count(id), 0u);
}

TEST_F(CarRenderPresenterTest, DraggingAStillPictureTurnsItAtOnce)
{
    CarRenderPresenter& presenter = Picture();
    presenter.SetData(GraphicsTest::Car(), nullptr);
    engine.Step();
    Runtime::UI::PointerEventData drag;
    drag.delta = {50.0f, 12.0f};
    View(presenter).OnDrag(drag);
    const CarRenderSettings& settings = *System().RenderSettings().at(presenter.RenderID());
    // The turn starts at 70 degrees and scales with the drag so that it feels alike on each screen
    // width: 70 - 50 * 0.3 * 1.5 = 47.5. The vertical part of the drag, 12, plays no role.
    EXPECT_FLOAT_EQ(settings.CurrentRotation(), 70.0f - 50.0f * 0.3f * (1920.0f / 1280.0f));
    EXPECT_TRUE(settings.DataChanged) << "a turned still picture is taken again";
}

TEST_F(CarRenderPresenterTest, ActivityResizeAndDestructionReachTheRequest)
{
    CarRenderPresenter& presenter = Picture(RenderType::PerFrame);
    presenter.SetData(GraphicsTest::Car(), std::make_shared<UserAvatar>());
    const int id = presenter.RenderID();
    ASSERT_TRUE(System().RenderQueue()[0]->CarRenderAnimator);
    EXPECT_TRUE(System().RenderQueue()[0]->CarRenderAnimator->Falling()) << "a turntable car falls in";
    engine.Step();
    presenter.GetGameObject().SetActive(false);
    EXPECT_FALSE(System().RenderSettings().at(id)->Enabled);
    EXPECT_TRUE(System().RenderSettings().at(id)->HaveRenderTexture())
        << "a hidden picture keeps its texture";
    presenter.GetGameObject().SetActive(true);
    EXPECT_TRUE(System().RenderSettings().at(id)->Enabled);

    // The new size follows the same rule: 480 x 270 times 1280 / 1920 is 320 x 180. The request
    // keeps its id and gets a texture of the new width.
    presenter.GetGameObject().GetComponent<Runtime::UI::RectTransform>()->SetSize({480, 270});
    engine.RunFrames(2);
    EXPECT_EQ(presenter.CurrentRenderSize(), (RenderSize{320, 180}));
    EXPECT_EQ(System().RenderSettings().at(id)->RenderTexture()->Width(), 320);

    // The request is checked after a step, which lets the destruction run its course; nothing may
    // be left behind in the queue or the settings.
    Runtime::Destroy(presenter.GetGameObject());
    engine.Step();
    EXPECT_TRUE(System().RenderSettings().empty());
    EXPECT_TRUE(System().RenderQueue().empty());
}

TEST_F(CarRenderPresenterTest, ANonInteractablePictureTakesNoHitsAndIgnoresDrags)
{
    Runtime::GameObject& go = scene.CreateGameObject("Tile");
    go.AddComponent<Runtime::UI::RectTransform>(Runtime::Vector2{100, 100});
    auto& image = go.AddComponent<Runtime::UI::Image>();
    // The second argument makes the view non-interactable.
    auto& view = go.AddComponent<CarRenderView>(&image, false);
    int drags = 0;
    view.OnDrag().Subscribe([&](Runtime::Vector2) { ++drags; });
    engine.Step();
    EXPECT_FALSE(image.RaycastTarget());
    Runtime::UI::PointerEventData drag;
    drag.delta = {10, 0};
    // Calls the handler directly, past the raycast check, to show that the view itself also drops
    // the drag.
    view.OnDrag(drag);
    EXPECT_EQ(drags, 0);
}

} // namespace
