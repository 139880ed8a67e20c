#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/ghosts/GhostManager.h"
#include "game/interface/MinimapPresenter.h"
#include "game/vehicle/graphics/CarMinimapSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Quaternion.h"
#include "runtime/render/Texture2D.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Runtime;
using Runtime::UI::Image;
using Runtime::UI::RectTransform;

namespace
{
class RoutineHolder : public Component
{
};

constexpr float Scale = 2.0f;
constexpr int MapID = 4;

// The map's widgets as the display builds them (frame → rotator → positioner → picture and ghost
// dots), a player car with its minimap source, a zero point and a ghost manager.
class MinimapTest : public ::testing::Test
{
protected:
    MinimapTest()
    {
        frame.GetTransform().SetParent(&mapObject.GetTransform(), false);
        frame.AddComponent<RectTransform>(Vector2(300.0f, 300.0f));
        Rect(rotator, frame);
        Rect(positioner, rotator);
        MinimapView::Widgets w;
        w.Rotator = rotator.GetComponent<RectTransform>();
        w.Positioner = positioner.GetComponent<RectTransform>();
        w.Minimap = &Rect(picture, positioner).AddComponent<Image>();
        for (size_t i = 0; i < w.Ghosts.size(); ++i)
        {
            GameObject& dot = CreateGameObject("Ghost");
            Rect(dot, positioner);
            dot.SetActive(false);
            w.Ghosts[i] = dot.GetComponent<RectTransform>();
            dots[i] = &dot;
        }
        w.Scale = Scale;
        view.SetWidgets(w);

        source.SetWorldMinimapZeroPoint(&zero.GetTransform());
        zero.GetTransform().SetPosition(Vector3(10.0f, 3.0f, -20.0f));
        container.Set<IMinimapOffsetSource>(&source);
        container.Set<IMinimapRotationSource>(&source);
        container.Set<int>(MapID, "Minimap");
        container.Set<Transform>(&zero.GetTransform(), "MinimapCenter");
        container.Set(ghosts);
    }

    static GameObject& Rect(GameObject& go, GameObject& parent)
    {
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.AddComponent<RectTransform>(Vector2(0.0f, 0.0f));
        return go;
    }

    static std::shared_ptr<Sprite> Picture(int width, int height, float pixelsPerUnit, Vector2 pivot)
    {
        return Sprite::Create(std::make_shared<Texture2D>(width, height), {}, pivot, pixelsPerUnit);
    }

    void Initialize(std::shared_ptr<MinimapPresenter::SpriteCatalogue> catalogue)
    {
        presenter.SetRaceMinimaps(std::move(catalogue));
        Hollowpine::Core::Architecture::DI::Inject(presenter, container);
        presenter.DoInitialize();
    }

    std::shared_ptr<MinimapPresenter::SpriteCatalogue> CatalogueWithMap()
    {
        auto catalogue = std::make_shared<MinimapPresenter::SpriteCatalogue>();
        catalogue->Add(MapID, Picture(200, 100, 2.0f, {0.5f, 0.5f}));
        return catalogue;
    }

    // Where a point of the map (a marker) is on the minimap's window, from its centre.
    Vector2 OnWindow(const GameObject& marker) const
    {
        const Vector3 p = frame.GetTransform().InverseTransformPoint(marker.GetTransform().Position());
        return {p.x, p.y};
    }

    void PlaceCar(Vector3 position, float yaw)
    {
        car.GetTransform().SetPosition(position);
        car.GetTransform().SetRotation(Quaternion::Euler(Vector3(0.0f, yaw, 0.0f)));
    }

    GameObject& AddGhost(Vector3 position)
    {
        GameObject* ghost = ghosts->CreateGhost(DriverData{}, GhostRecordFileData{});
        GameObject& object = ghost ? *ghost : *ghosts->Ghosts().back().Get();
        object.GetTransform().SetPosition(position);
        return object;
    }

    Engine engine{EngineOptions{.headless = true}};
    GameObject& mapObject = CreateGameObject("Minimap");
    GameObject& frame = CreateGameObject("MinimapFrame");
    GameObject& rotator = CreateGameObject("MinimapRotator");
    GameObject& positioner = CreateGameObject("MinimapPositioner");
    GameObject& picture = CreateGameObject("MinimapPicture");
    std::array<GameObject*, MinimapView::MaxGhostMarkers> dots{};
    MinimapView& view = mapObject.AddComponent<MinimapView>();
    MinimapPresenter& presenter = mapObject.AddComponent<MinimapPresenter>();
    GameObject& car = CreateGameObject("Car");
    CarMinimapSource& source = car.AddComponent<CarMinimapSource>();
    GameObject& zero = CreateGameObject("MinimapCenter");
    GameObject& holder = CreateGameObject("Ghosts");
    std::shared_ptr<GhostManager> ghosts =
        std::make_shared<GhostManager>(holder.AddComponent<RoutineHolder>(),
                                       [](Vector3, Quaternion, const GhostManager::CarData*) -> GameObject&
                                       { return CreateGameObject("GhostCar"); });
    IOCContainer container;
};
} // namespace

TEST_F(MinimapTest, OffsetAndRotationMoveTheMapUnderThePlayer)
{
    // The view's own arithmetic: the positioner at offset × scale, the rotator turned by the heading.
    view.SetPosition(Vector2(3.0f, -4.0f));
    EXPECT_EQ(positioner.GetComponent<RectTransform>()->AnchoredPosition(), Vector2(6.0f, -8.0f));
    view.SetRotation(30.0f);
    EXPECT_NEAR(rotator.GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);

    // Through the presenter: a ghost 10 m ahead of the player shows straight above the player's
    // marker (the window's centre), 10 m × scale away, whatever the heading; one 10 m to the
    // player's right shows to the right.
    Initialize(CatalogueWithMap());
    const struct
    {
        float Yaw;
        Vector3 Car;
    } cases[] = {{0.0f, {0.0f, 0.0f, 0.0f}},
                 {90.0f, {25.0f, 1.0f, -7.0f}},
                 {-45.0f, {-30.0f, 0.0f, 12.0f}},
                 {180.0f, {5.0f, 0.0f, 5.0f}},
                 {135.0f, {-2.0f, 0.0f, 40.0f}}};
    GameObject& ahead = AddGhost({});
    GameObject& right = AddGhost({});
    for (const auto& c : cases)
    {
        PlaceCar(c.Car, c.Yaw);
        const float radians = c.Yaw * 3.14159265f / 180.0f;
        const Vector3 forward(std::sin(radians), 0.0f, std::cos(radians));
        const Vector3 rightward(std::cos(radians), 0.0f, -std::sin(radians));
        ahead.GetTransform().SetPosition(c.Car + forward * 10.0f);
        right.GetTransform().SetPosition(c.Car + rightward * 10.0f);
        presenter.Refresh();
        const Vector2 a = OnWindow(*dots[0]);
        const Vector2 r = OnWindow(*dots[1]);
        EXPECT_NEAR(a.x, 0.0f, 1e-2f) << c.Yaw;
        EXPECT_NEAR(a.y, 10.0f * Scale, 1e-2f) << c.Yaw;
        EXPECT_NEAR(r.x, 10.0f * Scale, 1e-2f) << c.Yaw;
        EXPECT_NEAR(r.y, 0.0f, 1e-2f) << c.Yaw;
        // The map's zero point sits at the picture's pivot: the picture's centre, here.
        const Vector3 zeroOnMap = zero.GetTransform().Position() - c.Car;
        const Vector2 pictureCentre = OnWindow(picture);
        const Vector2 expected = Vector2(zeroOnMap.x * std::cos(radians) - zeroOnMap.z * std::sin(radians),
                                         zeroOnMap.x * std::sin(radians) + zeroOnMap.z * std::cos(radians)) *
                                 Scale;
        EXPECT_NEAR(pictureCentre.x, expected.x, 1e-2f) << c.Yaw;
        EXPECT_NEAR(pictureCentre.y, expected.y, 1e-2f) << c.Yaw;
    }
}

TEST_F(MinimapTest, ThePictureSetsTheMapsSizeAndAMissingOneHidesTheView)
{
    // 200 × 100 pixels at 2 pixels a metre cover 100 × 50 m: 200 × 100 map units at scale 2.
    Initialize(CatalogueWithMap());
    EXPECT_TRUE(presenter.Shown());
    EXPECT_TRUE(view.IsActive());
    EXPECT_EQ(picture.GetComponent<RectTransform>()->SizeDelta(), Vector2(200.0f, 100.0f));
    ASSERT_NE(picture.GetComponent<Image>()->GetSprite(), nullptr);

    // Another race's number: no picture, so the whole view (every child) is off and nothing moves.
    presenter.DoDeinitialize();
    container.Set<int>(MapID + 1, "Minimap");
    Initialize(CatalogueWithMap());
    EXPECT_FALSE(presenter.Shown());
    EXPECT_FALSE(view.IsActive());
    EXPECT_FALSE(frame.ActiveSelf());
    PlaceCar({50.0f, 0.0f, 50.0f}, 0.0f);
    const Vector2 before = positioner.GetComponent<RectTransform>()->AnchoredPosition();
    engine.Step();
    EXPECT_EQ(positioner.GetComponent<RectTransform>()->AnchoredPosition(), before);

    // No catalogue at all hides it too.
    presenter.DoDeinitialize();
    Initialize(nullptr);
    EXPECT_FALSE(presenter.Shown());
}

TEST_F(MinimapTest, AtMostSevenGhostsGetDotsAndAGoneGhostLosesItsDot)
{
    Initialize(CatalogueWithMap());
    std::vector<GameObject*> cars;
    for (int i = 0; i < 9; ++i)
        cars.push_back(&AddGhost(Vector3(static_cast<float>(i), 0.0f, 0.0f)));
    presenter.Refresh();
    for (size_t i = 0; i < dots.size(); ++i)
        EXPECT_TRUE(dots[i]->ActiveSelf()) << i;
    // The dots follow the ghosts in order, each from the zero point.
    EXPECT_EQ(dots[3]->GetComponent<RectTransform>()->AnchoredPosition(),
              Vector2((3.0f - 10.0f) * Scale, 20.0f * Scale));

    // Two gone (one destroyed, one switched off): the seven left still fill every dot.
    Destroy(*cars[0]);
    cars[1]->SetActive(false);
    engine.Step();
    presenter.Refresh();
    EXPECT_TRUE(dots[6]->ActiveSelf());
    EXPECT_EQ(dots[0]->GetComponent<RectTransform>()->AnchoredPosition(),
              Vector2((2.0f - 10.0f) * Scale, 20.0f * Scale));
    // Three more gone: four dots.
    for (int i = 2; i < 5; ++i)
        Destroy(*cars[static_cast<size_t>(i)]);
    engine.Step();
    presenter.Refresh();
    EXPECT_TRUE(dots[3]->ActiveSelf());
    EXPECT_FALSE(dots[4]->ActiveSelf());
}
