// The number plate and the ghost's overhead display drawn by Mesa under a private Xvfb and read back.
#include "../../runtime/render/RenderTestSupport.h"

#include "content/templates/NumberPlateTemplate.h"
#include "content/ui/AvatarBackgrounds.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/AvatarView.h"
#include "game/models/application/GameDesignDatabase.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Screenshot.h"
#include "runtime/ui/Canvas.h"
#include "tests/support/TestPaths.h"

using namespace Runtime;
using namespace Montaro::Models::Application;

namespace
{
constexpr int Side = 128;
const Color FontYellow(1.0f, 0.85f, 0.0f, 1.0f);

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
    db->Colors.emplace(all);
    db->Colors->AddPalette(Colors::PaletteType::Font, all);
    return db;
}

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
        if (IsSkipped())
            return;
        Paths::SetResourcesPath(TestSupport::BuildDir() / "content");
    }
    void TearDown() override
    {
        Paths::ResetOverrides();
        RenderTest::TearDown();
    }
};

TEST_F(PlateRenderTest, DigitsAreDrawnInTheFontColourOverTheBackground)
{
    auto target = std::make_shared<RenderTexture>(Side, Side);
    Camera& camera = MakeCamera(target, Color(0, 0, 1, 1), {0, 0, -1.2f});

    GameObject& plate = NumberPlateTemplate(scene);
    plate.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* presenter = plate.GetComponent<AvatarPresenter>();
    ASSERT_NE(presenter, nullptr);
    presenter->SetGameDesignDatabase(Database());
    presenter->SetData(std::make_shared<UserAvatar>(8, 3, 0, 1, 0));

    const auto pixels = RenderAndRead(*target);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(Side * Side));
    std::string error;
    Screenshot::WritePng((TestSupport::BuildDir() / "plate.png").string(), {Side, Side, pixels}, error);

    const UI::Text* text = plate.GetComponent<AvatarView>()->NumberText();
    ASSERT_EQ(text->GetText(), "08");
    ASSERT_EQ(text->Quads().size(), 2u);

    // Inside the digits' boxes a good share of pixels is the font colour; outside them none is,
    // and the background picture shows: its stripes and its green.
    const Matrix4x4 toWorld = text->GetTransform().LocalToWorldMatrix();
    int inside = 0, insideFont = 0, outsideFont = 0, green = 0, stripes = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
        {
            bool inDigit = false;
            for (const UI::GlyphQuad& q : text->Quads())
            {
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
                green += c.g > 50 && c.g > c.r * 2 && c.g > c.b * 2 ? 1 : 0;
                stripes += c.r > 170 && c.g > 170 && c.b > 170 ? 1 : 0;
            }
        }
    ASSERT_GT(inside, 200);
    EXPECT_GT(insideFont * 4, inside) << insideFont << " of " << inside;
    EXPECT_LT(outsideFont, 10);
    EXPECT_GT(green, 1500);
    EXPECT_GT(stripes, 100);
}
