#include "game/interface/NitroView3D.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Quaternion.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Runtime;
using State = NitroBottleView::State;

namespace
{
const Color Empty(0.1f, 0.1f, 0.1f, 1.0f);
const Color Fill(0.5f, 0.5f, 1.0f, 1.0f);
const Color Full(0.0f, 0.0f, 1.0f, 1.0f);
const Color NitroColor(1.0f, 0.5f, 0.0f, 1.0f);

// Bottles of cells with one renderer each, under a 3D nitro view, over a fuel trait.
class NitroBottlesTest : public ::testing::Test
{
protected:
    void Build(int bottles, int cells, bool disableIfEmpty = false)
    {
        std::vector<NitroBottleView*> views;
        for (int b = 0; b < bottles; ++b)
        {
            GameObject& bottleObject = CreateGameObject("Bottle");
            bottleObject.GetTransform().SetParent(&root.GetTransform(), false);
            std::vector<NitroCellView*> points;
            for (int c = 0; c < cells; ++c)
            {
                GameObject& cellObject = CreateGameObject("Cell");
                cellObject.GetTransform().SetParent(&bottleObject.GetTransform(), false);
                auto& renderer = cellObject.AddComponent<MeshRenderer>(std::make_shared<Material>("Unlit"));
                auto& cell = cellObject.AddComponent<NitroCellView>();
                cell.RenderersData.push_back(
                    {Empty, Fill, Full, NitroColor, disableIfEmpty, &renderer, "_Color"});
                points.push_back(&cell);
            }
            auto& bottle = bottleObject.AddComponent<NitroBottleView>();
            bottle.SetPoints(points);
            views.push_back(&bottle);
        }
        view.SetBottles(views);
    }

    static Color Painted(const NitroCellView& cell)
    {
        auto* renderer = cell.RenderersData[0]._renderer.Get();
        return renderer->GetMaterial()->GetColor("_Color");
    }

    std::vector<State> States() const
    {
        std::vector<State> states;
        for (size_t b = 0; b < view.BottleCount(); ++b)
            for (size_t c = 0; c < view.Bottle(b)->CellCount(); ++c)
                states.push_back(view.Bottle(b)->Cell(c)->GetState());
        return states;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Step();
    }

    Engine engine{EngineOptions{.headless = true}};
    GameObject& root = CreateGameObject("NitroBottles");
    NitroView3D& view = root.AddComponent<NitroView3D>();
    Trait fuel{100.0f, 0.0f};
};
} // namespace

TEST_F(NitroBottlesTest, TheFuelIsSplitEvenlyOverTheBottles)
{
    Build(3, 4);
    view.SetFuel(fuel);
    const float ranges[3][2] = {{0.0f, 33.333f}, {33.333f, 66.667f}, {66.667f, 100.0f}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(view.Bottle(i)->From(), ranges[i][0], 1e-3f) << i;
        EXPECT_NEAR(view.Bottle(i)->To(), ranges[i][1], 1e-3f) << i;
    }
    // The last one ends exactly at the tank's size, whatever the rounding.
    Trait odd{70.0f, 0.0f};
    view.SetFuel(odd);
    EXPECT_EQ(view.Bottle(2)->To(), 70.0f);
}

TEST_F(NitroBottlesTest, CellsShowTheFuelAndTheBurningRange)
{
    // Two bottles of four cells over 100: cell tops 12.5, 25, 37.5, 50 | 62.5, 75, 87.5, 100.
    Build(2, 4);
    view.SetFuel(fuel);
    const State E = State::Empty, F = State::Fill, U = State::Full, N = State::Nitro;
    const struct
    {
        float Fuel;
        std::vector<State> States;
    } cases[] = {
        {0.0f, {E, E, E, E, E, E, E, E}},
        {12.5f, {F, E, E, E, E, E, E, E}}, // a cell lights once the fuel reaches its top
        {49.0f, {F, F, F, E, E, E, E, E}},
        {50.0f, {U, U, U, U, E, E, E, E}}, // a bottle whose share is all there is full
        {90.0f, {U, U, U, U, F, F, F, E}},
        {100.0f, {U, U, U, U, U, U, U, U}},
    };
    for (const auto& c : cases)
    {
        fuel.SetValue(c.Fuel);
        EXPECT_EQ(States(), c.States) << c.Fuel;
    }
    // Burning: cells whose top lies in [0, min(value, max)] show nitro, the rest as before.
    fuel.SetValue(90.0f);
    view.Bottle(0)->SetNitro(true, 0.0f, 60.0f);
    view.Bottle(1)->SetNitro(true, 0.0f, 60.0f);
    EXPECT_EQ(States(), (std::vector<State>{N, N, N, N, F, F, F, E}));
    view.Bottle(1)->SetNitro(true, 0.0f, 80.0f);
    EXPECT_EQ(States(), (std::vector<State>{N, N, N, N, N, N, F, E}));
}

TEST_F(NitroBottlesTest, ACellFillingFromEmptyShowsTheFillColourFirst)
{
    Build(1, 1, true);
    view.SetFuel(fuel);
    NitroCellView& cell = *view.Bottle(0)->Cell(0);
    MeshRenderer& renderer = *cell.RenderersData[0]._renderer.Get();
    ASSERT_EQ(cell.GetState(), State::Empty);
    EXPECT_FALSE(renderer.Enabled()); // an empty cell set to vanish is not drawn

    cell.SetState(State::Full);
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_EQ(Painted(cell), Fill);
    Frames(20); // 0.33 s
    EXPECT_EQ(Painted(cell), Fill);
    Frames(6); // past 0.4 s
    EXPECT_EQ(Painted(cell), Full);

    // A second change within the 0.4 s cancels the pending colour.
    cell.SetState(State::Empty);
    cell.SetState(State::Fill);
    Frames(10);
    cell.SetState(State::Nitro);
    Frames(30);
    EXPECT_EQ(Painted(cell), NitroColor);
    // From any state but empty, filling paints full at once; the same state twice does nothing.
    cell.SetState(State::Fill);
    EXPECT_EQ(Painted(cell), Full);
    cell.SetState(State::Fill);
    EXPECT_EQ(Painted(cell), Full);
}

TEST_F(NitroBottlesTest, WhileNitroRunsFuelChangesAreCountedAndTheRangeShrinks)
{
    Build(3, 5);
    fuel.SetValue(80.0f);
    view.SetFuel(fuel);
    view.UseNitro(1.0f, 20.0f);
    EXPECT_TRUE(view.ActiveNitro());
    fuel.SetValue(75.0f); // burn
    fuel.SetValue(85.0f); // a claim
    fuel.SetValue(61.0f); // burn
    EXPECT_FLOAT_EQ(view.NitroIncrement(), 10.0f);
    EXPECT_FLOAT_EQ(view.NitroDecrement(), -29.0f);
    Frames(1);
    // Range [0, 100 − 29] over a value of 61: every lit cell burns (tops 6.67 … 60), the rest are out.
    for (size_t b = 0; b < 3; ++b)
        for (size_t c = 0; c < 5; ++c)
        {
            const float top =
                100.0f / 3.0f * static_cast<float>(b) + 100.0f / 15.0f * static_cast<float>(c + 1);
            EXPECT_EQ(view.Bottle(b)->Cell(c)->GetState(), top <= 61.0f ? State::Nitro : State::Empty)
                << b << "," << c;
        }
    // A new nitro starts both counts again.
    view.UseNitro(1.0f, 20.0f);
    EXPECT_EQ(view.NitroIncrement(), 0.0f);
    EXPECT_EQ(view.NitroDecrement(), 0.0f);
    Frames(62);
    EXPECT_FALSE(view.ActiveNitro());
    EXPECT_NE(view.Bottle(0)->Cell(0)->GetState(), State::Nitro);
    // Once it is over, changes show at once again.
    fuel.SetValue(10.0f);
    EXPECT_EQ(view.Bottle(0)->Cell(0)->GetState(), State::Fill);
    EXPECT_EQ(view.Bottle(0)->Cell(1)->GetState(), State::Empty);
}

TEST_F(NitroBottlesTest, TheBottlesFollowTheirTargetsPositionAndYawOnly)
{
    Build(1, 1);
    GameObject& car = CreateGameObject("Car");
    car.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 5.0f));
    car.GetTransform().SetRotation(Quaternion::Euler(Vector3(20.0f, 90.0f, 10.0f)));
    view.LockedTo = &car.GetTransform();
    view.Offset = Vector3(0.0f, 1.0f, -2.0f);
    Frames(1);
    const Vector3 at = root.GetTransform().Position();
    // Two metres behind a car facing +X is two metres towards −X; pitch and roll are dropped.
    EXPECT_NEAR(at.x, 8.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 5.0f, 1e-4f);
    const Vector3 angles = root.GetTransform().EulerAngles();
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(angles.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(angles.z + 360.0f, 360.0f), 0.0f, 1e-3f);
}
