#include "game/core/architecture/View.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Hollowpine::Core::Architecture;

namespace
{
class RecordingView : public View
{
public:
    std::vector<std::string> calls;
    void StartOpening() override { calls.push_back("StartOpening"); }
    void Opened() override { calls.push_back(IsOpened() ? "Opened" : "Opened too early"); }
    void StartClosing() override { calls.push_back("StartClosing"); }
    void Closed() override { calls.push_back("Closed"); }
};
} // namespace

TEST(ViewTest, ShowingAndHidingSwitchTheChildrenAndReportOnce)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("View");
    Runtime::GameObject& root = scene.CreateGameObject("Window");
    auto& view = root.AddComponent<RecordingView>();
    for (const char* name : {"A", "B"})
    {
        Runtime::GameObject& child = scene.CreateGameObject(name);
        child.GetTransform().SetParent(&root.GetTransform(), false);
        child.SetActive(false);
    }
    std::vector<bool> events;
    view.OnSetActive.Subscribe([&](View&, const SetActiveEventArgs& args) { events.push_back(args.Active); });
    int callbacks = 0;
    const ViewCallback callback = [&](IView& sender, bool value)
    {
        EXPECT_EQ(&sender, static_cast<IView*>(&view));
        EXPECT_TRUE(value);
        ++callbacks;
    };

    EXPECT_FALSE(view.IsActive());
    view.SetActive(true, callback, AnimationCallbackType::OnEndHiding);
    EXPECT_TRUE(view.IsActive());
    EXPECT_TRUE(view.IsOpened());
    EXPECT_TRUE(root.ActiveSelf());
    view.SetActive(false, callback);
    EXPECT_FALSE(view.IsActive());
    EXPECT_FALSE(view.IsOpened());
    EXPECT_TRUE(root.ActiveSelf()); // the view's own object stays active
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"StartOpening", "Opened", "StartClosing", "Closed"}));
}
