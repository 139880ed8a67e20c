// Decals and roof items on a real car model: which spots show what, and that every change starts
// from a clean body.

#include "content/models/CarModelTemplates.h"
#include "content/models/DecalPictures.h"
#include "content/support/CarLayer.h"
#include "content/templates/NumberPlateTemplate.h"
#include "game/menus/AvatarPresenter.h"
#include "game/vehicle/graphics/CarDecalSetter.h"
#include "game/vehicle/graphics/CarObjectView.h"
#include "game/vehicle/graphics/CarRoofDecorationSetter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Checks where decals and roof items appear on a car model and that taking one off leaves nothing
// behind. The fixture shows model 3 through a CarObjectView and keeps that model's two setters;
// the tests change an item on the setter or through the view, then read the spots back. The kept
// setters belong to the model shown at construction, so a test that shows another model has to
// fetch them again.
class CarDecorationsTest : public ::testing::Test
{
protected:
    CarDecorationsTest()
    {
        // The model has to be shown first, since both setters are looked up on the object that
        // view.Car() returns.
        view.SetPrefab(CarModelTemplates()->operator[](3).CarGraphics);
        decals = view.Car()->GetComponent<CarDecalSetter>();
        roof = view.Car()->GetComponent<CarRoofDecorationSetter>();
    }

    // What each decal spot shows, variant by variant: "-" nothing, "sprite", "number".
    std::vector<std::string> DecalSpots() const
    {
        // Variant 0's spots come first, then variant 1's. On model 3 that gives two doors and the
        // bonnet, so a picture on variant 1 reads "-", "-", "sprite".
        std::vector<std::string> shown;
        for (const auto& list : decals->DecalPositionVariants())
            for (const auto& spot : list->Spawners())
                shown.push_back(spot->CanvasParent() ? "number" : spot->SpriteRenderer() ? "sprite" : "-");
        return shown;
    }
    bool RoofShown() const
    {
        // Looks at the first spot of the first variant only; the test below pins one roof variant
        // per model.
        return roof->RoofDecorationPositionVariants()[0]->Spawners()[0]->DecorationParent() != nullptr;
    }

    // Members are built in declaration order, so the engine has to stay first: the initialisers
    // below already create a game object.
    Runtime::Engine engine;
    int carLayer = CarLayer();
    CarObjectView& view = Runtime::CreateGameObject("Body").AddComponent<CarObjectView>();
    CarDecalSetter* decals = nullptr;
    CarRoofDecorationSetter* roof = nullptr;
};

TEST_F(CarDecorationsTest, EveryModelHasTwoDecalVariantsAndARoofSpot)
{
    for (int id = 0; id < CarModelTemplates()->Count(); ++id)
    {
        view.SetPrefab((*CarModelTemplates())[id].CarGraphics);
        auto* setter = view.Car()->GetComponentInChildren<CarDecalSetter>();
        auto* roofSetter = view.Car()->GetComponent<CarRoofDecorationSetter>();
        // Asserts rather than expects, because both pointers are dereferenced in the next lines.
        ASSERT_TRUE(setter && roofSetter) << id;
        EXPECT_EQ(setter->DecalPositionVariants().size(), 2u) << id;
        EXPECT_EQ(roofSetter->RoofDecorationPositionVariants().size(), 1u) << id;
    }
}

TEST_F(CarDecorationsTest, APictureShowsFlippedOnTheChosenVariantOnly)
{
    // Template 3 has no scoop: two door spots, one bonnet spot.
    using Spots = std::vector<std::string>;
    // Only the first two rows name a picture and a variant that exist. The others must leave every
    // spot empty: id 0, variant 2 just past the two variants, variant -1, and the unknown id 99.
    const struct
    {
        int id, variant;
        Spots shown;
    } cases[] = {
        {3, 0, {"sprite", "sprite", "-"}}, {3, 1, {"-", "-", "sprite"}}, {0, 1, {"-", "-", "-"}},
        {3, 2, {"-", "-", "-"}},           {3, -1, {"-", "-", "-"}},     {99, 0, {"-", "-", "-"}},
    };
    for (const auto& c : cases)
    {
        decals->SetDecal(4, 0); // something to clear first
        decals->SetDecal(c.id, c.variant);
        EXPECT_EQ(DecalSpots(), c.shown) << c.id << " at " << c.variant;
    }
    // The last row left the spots empty, so a picture is put back before its renderer is read.
    decals->SetDecal(3, 0);
    const auto* sprite = decals->DecalPositionVariants()[0]->Spawners()[0]->SpriteRenderer();
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->GetSprite(), (*DecalPictures())[3]);
}

TEST_F(CarDecorationsTest, TheNumberShowsThePlateOnACanvasOnTheCarLayerEmptyWithoutAnAvatar)
{
    // The plate prefab is handed over before decal 1 is chosen, as that decal shows a plate
    // instead of a picture.
    view.SetNumberPrefab(NumberPlateTemplate);
    view.SetDecal(1, 1);
    EXPECT_EQ(DecalSpots(), (std::vector<std::string>{"-", "-", "number"}));
    Runtime::GameObject* canvas = decals->DecalPositionVariants()[1]->Spawners()[0]->CanvasParent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Name(), "CanvasParent");
    EXPECT_NE(canvas->GetComponent<Runtime::UI::Canvas>(), nullptr);
    // The negative x mirrors the plate, as FlipX does for pictures, and 0.01 shrinks 100 canvas
    // units to one world unit.
    EXPECT_EQ(canvas->GetTransform().LocalScale(), Runtime::Vector3(-0.01f, 0.01f, 0.01f));
    ASSERT_EQ(canvas->GetTransform().ChildCount(), 1u);
    Runtime::GameObject& plate = canvas->GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(plate.GetTransform().LocalScale(), Runtime::Vector3::One());
    for (auto* part : std::vector<Runtime::GameObject*>{canvas, &plate})
        EXPECT_EQ(part->Layer(), carLayer) << part->Name();
    auto* presenter = plate.GetComponentInChildren<AvatarPresenter>();
    ASSERT_NE(presenter, nullptr);
    // No avatar has been set on the view so far, so the plate must cope with having none.
    EXPECT_EQ(presenter->Data(), nullptr);

    // With the player's avatar; taking the number off lets go of it before the plate goes.
    auto avatar = std::make_shared<Montaro::Models::Application::UserAvatar>(7, 2, 1, 3, 0);
    view.SetUserAvatar(avatar);
    // Moves the number from the bonnet (variant 1) to the doors (variant 0). No frame runs in
    // between, so the old canvas pointer can still be read below.
    view.SetDecal(1, 0);
    Runtime::GameObject* door = decals->DecalPositionVariants()[0]->Spawners()[0]->CanvasParent();
    ASSERT_NE(door, nullptr);
    auto* doorPresenter = door->GetComponentInChildren<AvatarPresenter>();
    ASSERT_NE(doorPresenter, nullptr);
    EXPECT_EQ(doorPresenter->Data(), avatar);
    EXPECT_FALSE(canvas->ActiveSelf())
        << "the bonnet's plate is hidden at once, destroyed at the end of the frame";
    view.SetDecal(0, 0);
    // This has to be read before the next frame runs: the plate is already taken off, but its
    // presenter is destroyed only at the end of the frame.
    EXPECT_EQ(doorPresenter->Data(), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(DecalSpots(), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(CarDecorationsTest, ARoofItemGoesOnTheRoofAndComesOff)
{
    view.SetRoofDecoration(2, 0);
    ASSERT_TRUE(RoofShown());
    Runtime::GameObject* parent =
        roof->RoofDecorationPositionVariants()[0]->Spawners()[0]->DecorationParent();
    EXPECT_EQ(parent->Name(), "DecorationParent");
    EXPECT_EQ(parent->Layer(), carLayer);
    ASSERT_EQ(parent->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(parent->GetTransform().GetChild(0).GetGameObject().Name(), "RoofBox");

    // In turn: id 0, a variant past the single roof variant, a negative variant and an unknown id.
    const std::pair<int, int> nothing[] = {{0, 0}, {2, 1}, {2, -1}, {42, 0}};
    for (const auto& [id, variant] : nothing)
    {
        // Puts a real item on first, so an empty roof afterwards proves a removal and not just a
        // refusal to add.
        view.SetRoofDecoration(3, 0);
        view.SetRoofDecoration(id, variant);
        EXPECT_FALSE(RoofShown()) << id << " at " << variant;
    }
}

} // namespace
