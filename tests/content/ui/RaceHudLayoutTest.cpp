/*
 * Lays out the race display at several screen sizes and checks that the minimap's rectangle stays
 * on screen and apart from the other named elements. For each nitro display the template is built
 * once and its elements are collected by name. Then, for each size, the screen is set, the engine
 * stepped and the layout updated before rectangles are read; in another order they could still
 * belong to the previous size.
 */
#include "content/ui/RaceHudTemplate.h"
#include "game/interface/windows/GamePauseWindowPresenter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
// Walks the tree depth first, starting with the given node itself. An object with the right name
// but no RectTransform is passed over, yet its children are still searched. Matches are appended,
// so one list can gather several names.
void Collect(Transform& at, std::string_view name, std::vector<RectTransform*>& out)
{
    if (at.GetGameObject().Name() == name)
        if (auto* rect = at.GetGameObject().GetComponent<RectTransform>())
            out.push_back(rect);
    for (size_t i = 0; i < at.ChildCount(); ++i)
        Collect(at.GetChild(i), name, out);
}

// The comparisons are strict, so rectangles that only touch do not overlap: 0 to 10 and 10 to 20
// fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

class RaceHudLayoutTest : public ::testing::Test
{
protected:
    RaceHudLayoutTest() { Paths::SetResourcesPath(TestSupport::SourceDir() / "content"); }
    ~RaceHudLayoutTest() override
    {
        // The test ends with 1600 by 720 set through a static call, so a fixed size is put back
        // for whatever runs next.
        Screen::SetHeadlessSize(1280, 720);
        Paths::ResetOverrides();
    }

    Engine engine{EngineOptions{.headless = true}};
};
} // namespace

// The minimap sits in a corner of its own on a desktop window and on a phone held sideways: on screen,
// clear of every other element of the display (the two control layouts' keys included) and of the edges.
TEST_F(RaceHudLayoutTest, TheMinimapCoversNoOtherElement)
{
    Scene& scene = SceneManager::CreateScene("RaceHudLayout");
    Camera& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
    GameObject& root = scene.CreateGameObject("RaceInterface");
    auto& pause = scene.CreateGameObject("Pause").AddComponent<GamePauseWindowPresenter>();
    for (NitroDisplay nitro : {NitroDisplay::Gauge, NitroDisplay::Bottles})
    {
        GameObject& hud = RaceHudTemplate(scene, root.GetTransform(), pause, nitro);
        Canvas* canvas = hud.GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->SetScreenSpace(camera);
        // Both lists hold plain pointers into this display, so they are made anew for each one and
        // not used once it is destroyed.
        std::vector<RectTransform*> minimap;
        Collect(hud.GetTransform(), "MinimapFrame", minimap);
        ASSERT_EQ(minimap.size(), 1u);
        std::vector<RectTransform*> others;
        for (const char* name :
             {"LiveTimer", "SpeedMeter", "NitroGauge", "NitroMultiplier", "DrivingPoints", "LapTitle",
              "Countdown", "Pause", "Layout", "SteerLeft", "SteerRight", "Accelerate", "Brake", "Boost"})
        {
            // Counting per name makes a renamed or removed element fail here instead of quietly
            // dropping out of the overlap check. Only the gauge may be missing, when bottles are
            // shown.
            const size_t before = others.size();
            Collect(hud.GetTransform(), name, others);
            if (std::string_view(name) != "NitroGauge" || nitro == NitroDisplay::Gauge)
            {
                EXPECT_GT(others.size(), before) << name;
            }
        }
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080},
                                     std::pair{2400, 1080}, std::pair{1600, 720}})
        {
            Screen::SetHeadlessSize(width, height);
            engine.Step();
            canvas->UpdateLayout();
            const Rect map = ScreenRect(*minimap[0]);
            EXPECT_GE(map.x, 0.0f);
            EXPECT_GE(map.y, 0.0f);
            EXPECT_LE(map.XMax(), static_cast<float>(width));
            EXPECT_LE(map.YMax(), static_cast<float>(height));
            for (RectTransform* other : others)
                EXPECT_FALSE(Overlap(map, ScreenRect(*other)))
                    << other->GetGameObject().Name() << " at " << width << "x" << height;
        }
        Destroy(hud);
        engine.Step();
    }
}
