// A car picture drawn by Mesa under a private Xvfb: the stage scene, the content's car template and
// the render system, as the garage uses them; the texture is read back.
#include "../../runtime/render/RenderTestSupport.h"

#include "content/scenes/CarRenderScene.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/previews/CarRenderPresenter.h"
#include "game/previews/CarRenderSystem.h"
#include "game/previews/CarRenderView.h"
#include "runtime/render/Screenshot.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "tests/game/vehicle/graphics/GraphicsTestData.h"

#include <cstdlib>

using namespace Runtime;

namespace
{
bool Reddish(Color32 c)
{
    return c.r > 90 && c.r > c.g * 2 && c.r > c.b * 2;
}

// MONTARO_PREVIEW_SHOTS=DIR keeps the pictures for a person to look at.
void Keep(const char* name, const RenderTexture& texture, std::vector<Color32> pixels)
{
    if (const char* dir = std::getenv("MONTARO_PREVIEW_SHOTS"))
        (void)Screenshot::WritePng(std::string(dir) + "/" + name,
                                   Image{texture.Width(), texture.Height(), std::move(pixels)});
}
} // namespace

class PreviewRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        container->Set(GraphicsTest::Database());
        IOCContainer::SetGlobal(container);
        RegisterCarRenderScene();
        CarRenderSystemTemplate(scene);
        engine.Step();
    }
    void TearDown() override
    {
        IOCContainer::SetGlobal(nullptr);
        RenderTest::TearDown();
    }

    // Reddish pixels (the car's primary colour) inside and outside the middle half of the picture.
    static std::pair<int, int> RedInsideAndOutside(const std::vector<Color32>& pixels, const RenderTexture& t)
    {
        int inside = 0, outside = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                if (Reddish(At(pixels, t, x, y)))
                {
                    const bool middle = x > t.Width() / 8 && x < t.Width() * 7 / 8 && y > t.Height() / 8 &&
                                        y < t.Height() * 7 / 8;
                    (middle ? inside : outside)++;
                }
        return {inside, outside};
    }

    std::shared_ptr<IOCContainer> container = std::make_shared<IOCContainer>();
};

TEST_F(PreviewRenderTest, ATurntablePictureShowsTheCarOnTheStage)
{
    auto car = GraphicsTest::Car(); // primary colour 0: red
    std::shared_ptr<RenderTexture> texture;
    int id = 0;
    CarRenderSystem::Instance()->EnqueueRender(
        id, car, nullptr, RenderType::PerFrame, CameraType::WholeCar, {256, 192},
        [&](const std::shared_ptr<RenderTexture>& t) { texture = t; }, true);
    engine.RunFrames(4);
    ASSERT_TRUE(texture);
    const std::vector<Color32> first = texture->ReadPixels();
    ASSERT_EQ(first.size(), 256u * 192u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Keep("turntable.png", *texture, first);
    const auto [inside, outside] = RedInsideAndOutside(first, *texture);
    EXPECT_GT(inside, 256 * 192 / 40) << "too little of the car's colour in the picture";
    EXPECT_EQ(outside, 0) << "the car reaches the picture's edges";
    // The corners show the stage's backdrop, not the window's clear colour.
    const Color32 corner = At(first, *texture, 2, 189);
    EXPECT_LT(std::abs(corner.r - corner.b), 40);
    EXPECT_GT(corner.r + corner.g + corner.b, 30);

    // Half a minute later it has turned: the same picture no longer.
    engine.RunFrames(30 * 60 / 4);
    const std::vector<Color32> later = texture->ReadPixels();
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differing += std::abs(first[i].r - later[i].r) + std::abs(first[i].g - later[i].g) > 40 ? 1 : 0;
    EXPECT_GT(differing, 500) << "the turntable did not turn the car";

    // A still close-up of the same car shares the instance and draws it larger.
    std::shared_ptr<RenderTexture> close;
    int closeID = 0;
    CarRenderSystem::Instance()->EnqueueRender(
        closeID, car, nullptr, RenderType::OnChange, CameraType::CloseUpOnCar, {256, 192},
        [&](const std::shared_ptr<RenderTexture>& t) { close = t; }, true);
    engine.Step();
    ASSERT_TRUE(close);
    EXPECT_EQ(CarRenderSystem::Instance()->RenderQueue().size(), 1u);
    const std::vector<Color32> closePixels = close->ReadPixels();
    Keep("closeup.png", *close, closePixels);
    const auto [closeInside, closeOutside] = RedInsideAndOutside(closePixels, *close);
    EXPECT_GT(closeInside + closeOutside, inside);
}

// The picture a menu shows: the presenter's texture on a UI image, upright and pixel for pixel.
TEST_F(PreviewRenderTest, TheImageShowsThePictureUpright)
{
    auto screen = std::make_shared<RenderTexture>(256, 192);
    Camera& camera = MakeCamera(screen, Color(0, 0, 1, 1), {0, -50, 0});
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = canvasObject.AddComponent<UI::Canvas>();
    canvas.SetScreenSpace(camera);
    // Pictures are sized for the window (160 wide): this rect makes one of exactly 256 x 192.
    const Vector2 rect{256.0f * 1920.0f / 160.0f, 192.0f * 1920.0f / 160.0f};
    canvas.SetReferenceResolution(rect);
    GameObject& go = scene.CreateGameObject("CarPicture");
    go.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    go.AddComponent<UI::RectTransform>(rect);
    auto& image = go.AddComponent<UI::Image>();
    go.AddComponent<CarRenderView>(&image);
    auto& presenter = go.AddComponent<CarRenderPresenter>(RenderType::OnChange, CameraType::WholeCar);
    presenter.SetData(GraphicsTest::Car(), nullptr);
    ASSERT_EQ(presenter.CurrentRenderSize(), (RenderSize{256, 192}));

    engine.RunFrames(3);
    const std::vector<Color32> shown = RenderAndRead(*screen);
    const std::shared_ptr<RenderTexture>& picture =
        CarRenderSystem::Instance()->RenderSettings().at(presenter.RenderID())->RenderTexture();
    ASSERT_TRUE(picture);
    const std::vector<Color32> drawn = picture->ReadPixels();
    Keep("image.png", *screen, shown);
    Keep("picture.png", *picture, drawn);
    int same = 0, red = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        same += Near(shown[i], drawn[i], 12) ? 1 : 0;
        red += Reddish(drawn[i]) ? 1 : 0;
    }
    EXPECT_GT(red, 1000);
    EXPECT_GT(same, static_cast<int>(drawn.size()) * 95 / 100)
        << "the image does not show the picture as drawn";
}
