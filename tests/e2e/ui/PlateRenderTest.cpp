// The number plate and the ghost's overhead display drawn by Mesa under a private Xvfb and read back.
#include "../../runtime/render/RenderTestSupport.h"

#include "content/templates/GhostCarTemplate.h"
#include "content/templates/NumberPlateTemplate.h"
#include "content/ui/AvatarBackgrounds.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/AvatarView.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/UserProfile.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/Screenshot.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/TestPaths.h"

using namespace Runtime;
using namespace Montaro::Models::Application;

namespace
{
constexpr int Side = 128;
const Color FontYellow(1.0f, 0.85f, 0.0f, 1.0f);

// The tests' avatars are built with 3, 0 and 1 next to their number, values found here as the
// background's ID, the font's ID and the yellow's entry. An avatar that uses other values needs
// matching entries added here.
std::shared_ptr<GameDesignDatabase> Database()
{
    auto db = std::make_shared<GameDesignDatabase>();
    AvatarFont font;
    font.ID = 0;
    font.AssetID = 0;
    db->AvatarFonts.Add(0, font);
    AvatarBackground background;
    background.ID = 3;
    background.AssetID = 5; // green with white stripes down the middle
    db->AvatarBackgrounds.Add(3, background);
    ColorsPalette all;
    all.AddColor({0, 500, Color::White()});
    all.AddColor({1, 501, FontYellow});
    // Colors has to be filled before it can be reached through the arrow below. The list is passed
    // without a move because it is used again as the Font palette.
    db->Colors.emplace(all);
    db->Colors->AddPalette(Colors::PaletteType::Font, all);
    return db;
}

// FontYellow is about (255, 217, 0) in bytes, and the margins leave room for slight blending at
// glyph edges. White (255, 255, 255) fails on both green and blue, so a stripe or the name is not
// counted as a digit.
bool IsFontColor(Color32 c)
{
    return c.r > 200 && c.g > 160 && c.g < 250 && c.b < 60;
}
} // namespace

class PlateRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before going on.
        if (IsSkipped())
            return;
        Paths::SetResourcesPath(TestSupport::BuildDir() / "content");
    }
    void TearDown() override
    {
        // The override outlives the fixture object, so it is undone here. googletest calls
        // TearDown after a skipped SetUp too, when no override was set.
        Paths::ResetOverrides();
        RenderTest::TearDown();
    }
};

TEST_F(PlateRenderTest, DigitsAreDrawnInTheFontColourOverTheBackground)
{
    auto target = std::make_shared<RenderTexture>(Side, Side);
    // The clear colour is pure blue, which counts as neither font, green nor stripe below, so
    // pixels beside the plate cannot help any count.
    Camera& camera = MakeCamera(target, Color(0, 0, 1, 1), {0, 0, -1.2f});

    GameObject& plate = NumberPlateTemplate(scene);
    // Plate sizes are in UI units: at this scale 100 of them make one world unit, which suits a
    // camera 1.2 away.
    plate.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* presenter = plate.GetComponent<AvatarPresenter>();
    ASSERT_NE(presenter, nullptr);
    presenter->SetGameDesignDatabase(Database());
    presenter->SetData(std::make_shared<UserAvatar>(8, 3, 0, 1, 0));

    const auto pixels = RenderAndRead(*target);
    // Stops the test here if the read-back came out short, since the loop below indexes every
    // pixel.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(Side * Side));
    (void)Screenshot::WritePng((TestSupport::BuildDir() / "plate.png").string(), {Side, Side, pixels});

    const UI::Text* text = plate.GetComponent<AvatarView>()->NumberText();
    // The avatar's 8 is padded to two digits, so two glyph quads are expected, one box for each
    // digit.
    ASSERT_EQ(text->GetText(), "08");
    ASSERT_EQ(text->Quads().size(), 2u);

    // Inside the digits' boxes a good share of pixels is the font colour; outside them none is,
    // and the background picture shows: its stripes and its green.
    const Matrix4x4 toWorld = text->GetTransform().LocalToWorldMatrix();
    // Each pixel goes either to the digit counts or to the background counts, depending on whether
    // it falls in a glyph box.
    int inside = 0, insideFont = 0, outsideFont = 0, green = 0, stripes = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
        {
            bool inDigit = false;
            for (const UI::GlyphQuad& q : text->Quads())
            {
                // Quads are in the text's local space, so each corner goes to world space and then
                // to screen pixels. The min and max below keep the box valid whichever way round
                // the corners land.
                const Vector3 low =
                    camera.WorldToScreenPoint(toWorld.MultiplyPoint3x4({q.left, q.bottom, 0}));
                const Vector3 high = camera.WorldToScreenPoint(toWorld.MultiplyPoint3x4({q.right, q.top, 0}));
                inDigit |= x >= std::min(low.x, high.x) && x <= std::max(low.x, high.x) &&
                           y >= std::min(low.y, high.y) && y <= std::max(low.y, high.y);
            }
            const Color32 c = At(pixels, *target, x, y);
            if (inDigit)
            {
                ++inside;
                insideFont += IsFontColor(c) ? 1 : 0;
            }
            else
            {
                outsideFont += IsFontColor(c) ? 1 : 0;
                // Green has to be more than twice red and twice blue: (20, 120, 30) counts, while
                // white and the font's yellow do not.
                green += c.g > 50 && c.g > c.r * 2 && c.g > c.b * 2 ? 1 : 0;
                stripes += c.r > 170 && c.g > 170 && c.b > 170 ? 1 : 0;
            }
        }
    // Makes sure the boxes landed on the image at a useful size before the share of font pixels is
    // judged.
    ASSERT_GT(inside, 200);
    // More than a quarter of the box has to be font coloured: with 400 pixels inside, at least
    // 101.
    EXPECT_GT(insideFont * 4, inside) << insideFont << " of " << inside;
    EXPECT_LT(outsideFont, 10);
    EXPECT_GT(green, 1500);
    EXPECT_GT(stripes, 100);
}

TEST_F(PlateRenderTest, TheGhostsNameBadgeFloatsAboveItAndFadesNearThePlayer)
{
    constexpr int W = 480, H = 270;
    QualitySettings::SetQualityLevel(3);
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.55f, 1));
    scene.CreateGameObject("Sun").AddComponent<Light>();
    auto target = std::make_shared<RenderTexture>(W, H);
    // The sky is about (115, 166, 230) in bytes. Its red is too low for both the white test and
    // the font test, so sky seen through the display's region adds nothing to the counts.
    Camera& camera = MakeCamera(target, Color(0.45f, 0.65f, 0.9f, 1), {1.0f, 2.0f, -5.5f});
    camera.GetGameObject().SetTag("MainCamera");
    camera.GetTransform().LookAt({0, 1.2f, 0});
    auto& ground =
        MakeMesh("Ground", Primitives::Quad(), MakeMaterial("Standard", Color(0.2f, 0.2f, 0.22f, 1)), {});
    // Lays the upright quad flat as the ground.
    ground.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    ground.GetTransform().SetLocalScale({100, 100, 1});

    GameObject& ghost = GhostCarTemplate(scene);
    auto* presenter = ghost.GetComponentInChildren<UserProfilePresenter>(true);
    ASSERT_NE(presenter, nullptr);
    auto* view = presenter->GetGameObject().GetComponent<UserProfileView>();
    // The badge has its own presenter, reached through the profile's view, and it needs the
    // database to look up its background, font and colours.
    view->GetAvatarPresenter()->SetGameDesignDatabase(Database());
    auto profile = std::make_shared<UserProfile>();
    profile->SetUsername("Annika");
    profile->Avatar = std::make_shared<UserAvatar>(7, 3, 0, 1, 0);
    // Name and avatar are both filled in before the profile is handed over.
    presenter->SetUserProfile(profile);

    // The region the display takes on screen.
    const Transform& display = presenter->GetTransform();
    int x0 = W, y0 = H, x1 = 0, y1 = 0;
    // Projects all four corners, as the display is turned and seen in perspective. The limits
    // start inside out so that the first corner sets them. It reads the transform as it is now, so
    // call it after the step that turns the display.
    const auto box = [&]
    {
        x0 = W, y0 = H, x1 = 0, y1 = 0;
        const UI::Rect r = display.GetGameObject().GetComponent<UI::RectTransform>()->GetRect();
        for (Vector3 corner : {Vector3(r.x, r.y, 0), Vector3(r.XMax(), r.YMax(), 0),
                               Vector3(r.x, r.YMax(), 0), Vector3(r.XMax(), r.y, 0)})
        {
            const Vector3 s = camera.WorldToScreenPoint(display.TransformPoint(corner));
            x0 = std::min(x0, static_cast<int>(s.x)), x1 = std::max(x1, static_cast<int>(s.x));
            y0 = std::min(y0, static_cast<int>(s.y)), y1 = std::max(y1, static_cast<int>(s.y));
        }
    };
    // Counts matching pixels in the region last stored by box. The region is clamped to the image,
    // so a display partly off screen cannot cause a read outside the pixels.
    const auto count = [&](const std::vector<Color32>& pixels, auto&& test)
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, W); ++x)
                n += test(At(pixels, *target, x, y)) ? 1 : 0;
        return n;
    };
    const auto white = [](Color32 c) { return c.r > 190 && c.g > 190 && c.b > 190; };

    // This shader global is the one input the test changes between the two pictures: z is -30 here
    // and -4 in the second.
    Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", Vector4(0, 0, -30, 0)); // far behind
    // The step lets the components update before the picture is taken.
    engine.Step();
    const auto far = RenderAndRead(*target);
    (void)Screenshot::WritePng((TestSupport::BuildDir() / "ghost-display.png").string(), {W, H, far});
    // The region is measured once, after the step, and is used for both pictures.
    box();
    // An empty region would make the zero counts at the end pass without proving anything.
    ASSERT_GT(x1 - x0, 40);
    // Screen y grows upwards, so even the region's lowest edge has to be higher than the point at
    // height 1.
    EXPECT_GT(y0, camera.WorldToScreenPoint({0, 1.0f, 0}).y); // above the car's roof
    // Turned to the camera: its left edge is on the left of the screen.
    EXPECT_LT(camera.WorldToScreenPoint(display.TransformPoint({-100, 0, 0})).x,
              camera.WorldToScreenPoint(display.TransformPoint({100, 0, 0})).x);
    EXPECT_GT(count(far, white), 150);      // the name
    EXPECT_GT(count(far, IsFontColor), 20); // the badge's number

    Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", Vector4(0, 0, -4, 0)); // right behind it
    engine.Step();
    const auto near = RenderAndRead(*target);
    // Zero means faded out completely: the same region held over 150 white and over 20 yellow
    // pixels in the far picture.
    EXPECT_EQ(count(near, white), 0);
    EXPECT_EQ(count(near, IsFontColor), 0);
    // Shader globals are shared state, so the car position is cleared to keep it from reaching a
    // later test.
    Shader::ClearGlobals();
}

TEST_F(PlateRenderTest, AScreenCanvasCoversTheViewInReferenceUnits)
{
    // 384 × 216 pixels: a fifth of the 1920 × 1080 reference, so one pixel is five UI units.
    auto target = std::make_shared<RenderTexture>(384, 216);
    // The clear colour is black, so a blue pixel below proves that the wall was drawn and is not
    // just an empty target.
    Camera& camera = MakeCamera(target, Color(0, 0, 0, 1), {3, 1, -2});
    camera.GetTransform().SetRotation(Quaternion::Euler(10, 30, 0)); // anywhere, any way
    GameObject& wall = MakeMesh("Wall", Primitives::Quad(), MakeMaterial("Unlit", Color(0, 0, 1, 1)),
                                camera.GetTransform().Position() + camera.GetTransform().Forward() * 4.0f);
    // Turned like the camera and 20 units wide at distance 4, the wall stands behind the whole
    // view. It shows that the canvas is drawn over the scene and leaves the rest of it visible.
    wall.GetTransform().SetRotation(camera.GetTransform().Rotation());
    wall.GetTransform().SetLocalScale({20, 20, 1});

    GameObject& root = scene.CreateGameObject("HUD");
    root.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
    canvas.SetScreenSpace(camera);
    // A red panel in the top-left corner, 480 × 270 units = 96 × 54 pixels.
    GameObject& panel = scene.CreateGameObject("Panel");
    panel.GetTransform().SetParent(&root.GetTransform(), false);
    // The canvas has its origin at the centre, so half of 1920 to the left and half of 1080 up is
    // the top-left corner.
    panel.GetTransform().SetLocalPosition({-960, 540, 0});
    // The pivot (0, 1) is the panel's own top-left corner, so the panel grows right and down from
    // that position.
    panel.AddComponent<UI::RectTransform>(Vector2{480, 270}, Vector2{0, 1});
    panel.AddComponent<UI::Image>().SetColor(Color(1, 0, 0, 1));

    const auto pixels = RenderAndRead(*target);
    // The test gives the root no size. The canvas has to set it: 384 × 5 by 216 × 5.
    EXPECT_EQ(root.GetComponent<UI::RectTransform>()->Size(), Vector2(1920, 1080));
    // Pixel rows count from the bottom. The panel covers x from 0 to 96 and y from 162 to 216, and
    // the four points near its edges lie 2 to 4 pixels to either side of them.
    EXPECT_TRUE(Near(At(pixels, *target, 2, 213), Color32(255, 0, 0, 255), 2));   // top left
    EXPECT_TRUE(Near(At(pixels, *target, 93, 165), Color32(255, 0, 0, 255), 2));  // inside its far corner
    EXPECT_TRUE(Near(At(pixels, *target, 99, 213), Color32(0, 0, 255, 255), 2));  // right of it: the wall
    EXPECT_TRUE(Near(At(pixels, *target, 2, 158), Color32(0, 0, 255, 255), 2));   // below it
    EXPECT_TRUE(Near(At(pixels, *target, 192, 108), Color32(0, 0, 255, 255), 2)); // the centre
}
