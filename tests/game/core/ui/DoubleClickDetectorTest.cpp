/*
 * Checks that a double click on a button calls methods, named by class and method strings, on a
 * component of a parent object. SetUp registers the names in UIActionRegistry and builds a row
 * with an Opener above a button; Detector adds the component under test to the button and steps
 * the engine so that it binds its list. Taps at 640, 360 then reach the button, and the results
 * show in the Opener counters and the captured log.
 */
#include "tests/runtime/ui/UiFixture.h"

#include "game/core/ui/DoubleClickDetector.h"
#include "game/core/ui/UIActionRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Button.h"

#include <memory>
#include <string>
#include <vector>

using namespace UiTest;
using Hollowpine::Core::UI::DoubleClickDetector;
using Hollowpine::Core::UI::UIActionRegistry;

namespace
{
class Opener final : public Component
{
public:
    void Open() { ++opened; }
    void Pin() { ++pinned; }
    int opened = 0;
    int pinned = 0;
};
// Registered by name in SetUp but never added to an object, so a lookup among the parents finds
// none.
class Elsewhere final : public Component
{
public:
    void Go() {}
};
} // namespace

class DoubleClickDetectorTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UIActionRegistry::Register<Opener>("Opener", "Open", &Opener::Open);
        UIActionRegistry::Register<Opener>("Opener", "Pin", &Opener::Pin);
        UIActionRegistry::Register<Elsewhere>("Elsewhere", "Go", &Elsewhere::Go);
        Log::AddSink(log);
        row = &Box("Row", 640, 360, 400, 60);
        opener = &row->AddComponent<Opener>();
        button = &Widget<Button>("Item", 640, 360, 100, 40, row);
    }
    void TearDown() override { Log::RemoveSink(log); }
    // A detector on the button below the opener, bound once the scene starts.
    DoubleClickDetector& Detector(std::vector<DoubleClickDetector::ClassMethod> list)
    {
        GameObject& go = button->GetGameObject();
        DoubleClickDetector& detector = go.AddComponent<DoubleClickDetector>();
        // The list has to be set before the step, because the binding happens during it.
        detector.SetClassMethodList(std::move(list));
        engine.Step();
        return detector;
    }

    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    GameObject* row = nullptr;
    Opener* opener = nullptr;
    Button* button = nullptr;
};

TEST_F(DoubleClickDetectorTest, ADoubleClickCallsTheNamedMethodsOfAParent)
{
    int clicked = 0;
    auto sub = button->onClick.SubscribeScoped([&] { ++clicked; });
    Detector({{"Opener", "Open"}, {"Opener", "Pin"}});
    Tap(640, 360);
    EXPECT_EQ(opener->opened, 0); // one click is no double click
    Tap(640, 360);
    EXPECT_EQ(opener->opened, 1);
    EXPECT_EQ(opener->pinned, 1);
    EXPECT_EQ(clicked, 2); // the button still hears both clicks

    // A disabled button takes no double click.
    for (int i = 0; i < 30; ++i)
        engine.Step();
    // The 30 steps above let time pass, so the earlier taps do not pair with the ones below.
    button->SetInteractable(false);
    Tap(640, 360);
    Tap(640, 360);
    EXPECT_EQ(opener->opened, 1);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(DoubleClickDetectorTest, TheFirstNameThatCannotBeResolvedIsLoggedAndEndsTheBinding)
{
    struct Case
    {
        std::vector<DoubleClickDetector::ClassMethod> list;
        const char* error;
    };
    // Each list has a valid Opener entry second; the subscriber count of zero shows that it is not
    // bound after the failure.
    const Case cases[] = {
        {{{"Nowhere", "Open"}, {"Opener", "Open"}}, "Class Nowhere doesn't exist"},
        {{{"Elsewhere", "Go"}, {"Opener", "Open"}}, "Can't get component Elsewhere in parent"},
        {{{"Opener", "Close"}, {"Opener", "Open"}}, "Can't find method Close"},
    };
    for (const Case& c : cases)
    {
        log->Clear();
        DoubleClickDetector& detector = Detector(c.list);
        const auto lines = log->Lines();
        ASSERT_EQ(lines.size(), 1u) << c.error;
        EXPECT_EQ(lines[0].Level, LogLevel::Error);
        EXPECT_EQ(lines[0].Text, c.error);
        EXPECT_EQ(detector.OnDoubleClick().SubscriberCount(), 0u) << c.error;
        // Each case adds its own detector to the same button, so the old one is removed first.
        Destroy(detector);
        engine.Step();
    }
}
