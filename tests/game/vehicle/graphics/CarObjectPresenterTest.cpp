/*
 * Checks which calls the presenter makes on its view when a car is set, when one part of its look
 * changes, and when the data names something that does not exist. A recording view logs each call
 * as text, and Take empties that log so that every step is compared with its own calls only. The
 * fixture gives the presenter its database and initializes it before a test sets a car. The last
 * test uses a real view instead, to see which model stays shown.
 */
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "game/vehicle/graphics/CarObjectView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "tests/game/vehicle/graphics/GraphicsTestData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Montaro::Models::Application;

namespace
{

// Records what the presenter asks of its view.
class RecordingView : public Runtime::Component, public ICarObjectView
{
public:
    // No expected list contains "Avatar", so a presenter that made this call would fail the exact
    // comparisons.
    void SetUserAvatar(std::shared_ptr<UserAvatar>) override { Calls.push_back("Avatar"); }
    void SetPrefab(const ModelTemplate& car) override
    {
        Runtime::Scene& scene = GetGameObject().GetScene();
        // Builds the model just to learn its name, which tells the templates apart in the log. An
        // empty template is logged without being called.
        Calls.push_back(car ? "Prefab " + car(scene).Name() : "Prefab none");
    }
    void SetColor(Runtime::Color p, Runtime::Color s, Runtime::Color t) override
    {
        Calls.push_back("Color");
        // Replaces the previous three, so Colors holds the latest call only, while Calls keeps
        // growing until Take.
        Colors = {p, s, t};
    }
    void SetDecal(int id, int variant) override
    {
        // Id first, then variant: "Decal 5 1" is decal 5 on variant 1.
        Calls.push_back("Decal " + std::to_string(id) + " " + std::to_string(variant));
    }
    void SetRoofDecoration(int id, int variant) override
    {
        Calls.push_back("Roof " + std::to_string(id) + " " + std::to_string(variant));
    }

    std::vector<std::string> Calls;
    std::vector<Runtime::Color> Colors;
};

std::shared_ptr<const CarModelCatalogue> TwoModels()
{
    auto catalogue = std::make_shared<CarModelCatalogue>();
    for (const char* name : {"Model0", "Model1"})
        catalogue->Cars.push_back(
            {[name](Runtime::Scene& scene) -> Runtime::GameObject& { return scene.CreateGameObject(name); }});
    return catalogue;
}

class CarObjectPresenterTest : public ::testing::Test
{
protected:
    CarObjectPresenterTest()
    {
        // The database has to be in place before initialization and before any car is set.
        presenter.gdd = GraphicsTest::Database();
        presenter.DoInitialize();
    }
    // Returns the log and leaves an empty one, so a later call sees only what happened since.
    std::vector<std::string> Take() { return std::exchange(view.Calls, {}); }

    Runtime::Engine engine;
    Runtime::GameObject& body = Runtime::CreateGameObject("Body");
    // Nothing passes the view to the presenter; sitting on the same object is the only link set up
    // between them.
    RecordingView& view = body.AddComponent<RecordingView>();
    CarObjectPresenter& presenter = body.AddComponent<CarObjectPresenter>(TwoModels());
    std::shared_ptr<CarData> car = GraphicsTest::Car();
};

TEST_F(CarObjectPresenterTest, ShowsModelColoursDecalAndRoofInThatOrder)
{
    presenter.SetCar(car);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Prefab Model0", "Color", "Decal 5 1", "Roof 4 0"}));
    EXPECT_EQ(view.Colors, (std::vector<Runtime::Color>{GraphicsTest::Palette[0], GraphicsTest::Palette[1],
                                                        GraphicsTest::Palette[2]}));

    // Skin 1 fixes slot 2 to its default colour whatever the car's own choice.
    car->Graphics->SetSkinID(1);
    // A new skin repeats the whole sequence, since the new model starts without the car's colours,
    // decal and roof item.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Prefab Model1", "Color", "Decal 5 1", "Roof 4 0"}));
    EXPECT_EQ(view.Colors[2], GraphicsTest::Palette[3]);
}

TEST_F(CarObjectPresenterTest, EachChangeRunsOnlyItsUpdate)
{
    presenter.SetCar(car);
    Take();
    // The rows run in order on one car and build on each other. The second repeats the first row's
    // colour and must stay silent; "Decal 0 1" keeps variant 1 from the start, and "Roof 4 1"
    // keeps item 4.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[&] { car->Graphics->SetColor0(3); }, {"Color"}},
        {[&] { car->Graphics->SetColor0(3); }, {}}, // unchanged
        {[&] { car->Graphics->SetColor2(1); }, {"Color"}},
        {[&] { car->Graphics->Decal->SetID(0); }, {"Decal 0 1"}},
        {[&] { car->Graphics->RoofItem->SetPosition(1); }, {"Roof 4 1"}},
        {[&] { car->Graphics->Decal->SetID(7); }, {}}, // a decal the database lacks
        {[&] { car->Graphics->RoofItem->SetID(9); }, {}},
    };
    int i = 0;
    for (const auto& [change, expected] : cases)
    {
        change();
        EXPECT_EQ(Take(), expected) << "case " << i++;
    }
    // The last colour call came from SetColor2, yet slot 0 still holds colour 3: each update sends
    // all three colours, not just the changed one.
    EXPECT_EQ(view.Colors[0], GraphicsTest::Palette[3]);
}

TEST_F(CarObjectPresenterTest, StopsFollowingACarItNoLongerShows)
{
    presenter.SetCar(car);
    auto other = GraphicsTest::Car();
    presenter.SetCar(other);
    // Drops the calls made by both SetCar calls, so whatever is logged next comes from the changes
    // to the first car.
    Take();
    car->Graphics->SetColor0(3);
    car->Graphics->SetSkinID(1);
    EXPECT_TRUE(Take().empty());

    presenter.DoDeinitialize();
    other->Graphics->SetColor0(3);
    other->Graphics->Decal->SetID(0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(CarObjectPresenterTest, MissingCarOrSkinChangesNothing)
{
    // Each missing piece drops only what depends on it. An unknown car or skin skips model and
    // colours but still updates decal and roof; an unknown decal skips just the decal.
    const std::pair<std::function<void(CarData&)>, std::vector<std::string>> cases[] = {
        {[](CarData& c) { c.CarID = 42; }, {"Decal 5 1", "Roof 4 0"}},
        {[](CarData& c) { c.Graphics->SetSkinID(2); }, {"Decal 5 1", "Roof 4 0"}},
        {[](CarData& c) { c.Graphics->SetSkinID(-1); }, {"Decal 5 1", "Roof 4 0"}},
        {[](CarData& c) { c.Graphics->Decal->SetID(8); }, {"Prefab Model0", "Color", "Roof 4 0"}},
    };
    int i = 0;
    for (const auto& [spoil, expected] : cases)
    {
        auto broken = GraphicsTest::Car();
        spoil(*broken);
        presenter.SetCar(broken);
        EXPECT_EQ(Take(), expected) << "case " << i++;
    }
    // Setting no car asks nothing of the view, not even to clear what it shows.
    presenter.SetCar(nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(CarObjectPresenterTest, ASkinWhoseModelTheCatalogueLacksKeepsTheShownModel)
{
    // Points skin 1 at model 5, while the catalogue has only 0 and 1. Skin 0 is untouched, so the
    // car can be shown normally first.
    presenter.gdd->Cars.Find(1)->Skins[1].CarTemplateID = 5;
    Runtime::ScopedLogCapture log;
    CarObjectView& real = Runtime::CreateGameObject("Real").AddComponent<CarObjectView>();
    auto& realPresenter = real.GetGameObject().AddComponent<CarObjectPresenter>(TwoModels());
    realPresenter.gdd = presenter.gdd;
    realPresenter.DoInitialize();
    realPresenter.SetCar(car);
    Runtime::GameObject* shown = real.Car();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), "Model0");

    car->Graphics->SetSkinID(1);
    EXPECT_EQ(real.Car(), shown);
    // The same pointer alone would not prove that the model is still visible; it could have been
    // hidden on the way to being replaced.
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "no car model"));
}

} // namespace
