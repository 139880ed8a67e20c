/*
 * Follows a view from request to report, first without an animation and then with one driven by an
 * animator. A view shows and hides its children and leaves its own object active. Without an
 * animation, the hooks, the event and the callback have all run when SetActive returns. With one,
 * SetActive only starts a clip; the clip's events call the animation's stages, which move the view
 * on, and the callback type decides which stages report to the caller.
 */
#include "game/core/architecture/View.h"
#include "game/core/architecture/ViewAnimatorAnimation.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Hollowpine::Core::Architecture;

namespace
{
// Keeps the hooks in call order. Opened also asks IsOpened, because that flag must already be set
// when the hook runs.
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
        // The children start switched off, which is why the view below counts as inactive although
        // its own object is active.
        child.SetActive(false);
    }
    std::vector<bool> events;
    view.OnSetActive.Subscribe([&](View&, const SetActiveEventArgs& args) { events.push_back(args.Active); });
    int callbacks = 0;
    const ViewCallback callback = [&](IView& sender, bool value)
    {
        EXPECT_EQ(&sender, static_cast<IView*>(&view));
        // The value is true for hiding as well as for showing, so it does not tell the caller
        // which way the view went.
        EXPECT_TRUE(value);
        ++callbacks;
    };

    EXPECT_FALSE(view.IsActive());
    // The type names a hiding stage, yet this request to show still calls back: with no animation
    // there are no stages to choose from.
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

TEST(ViewTest, AnimatorAnimationReportsTheStagesTheCallbackTypeSelects)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.25}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("View");
    Runtime::GameObject& root = scene.CreateGameObject("Window");
    Runtime::GameObject& child = scene.CreateGameObject("Content");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    child.SetActive(false);
    auto& animator = root.AddComponent<Runtime::UI::Animator>();
    auto& animation = root.AddComponent<ViewAnimatorAnimation>();
    EXPECT_EQ(animation.GetAnimator(), &animator); // taken from its object
    // The clips call the stages, as the animation clips of a window do.
    animator.AddState("Idle", 1.0f);
    animator.AddState("Show", 0.5f);
    animator.AddState("Hide", 0.5f);
    // The first event marks the start of the clip and the second its end. If they were missing,
    // the view would never be told to switch its children or to finish.
    animator.AddEvent("Show", 0.0f, [&] { animation.DoStartShowing(); });
    animator.AddEvent("Show", 1.0f, [&] { animation.DoEndShowing(); });
    animator.AddEvent("Hide", 0.0f, [&] { animation.DoStartHiding(); });
    animator.AddEvent("Hide", 1.0f, [&] { animation.DoEndHiding(); });
    // A transition from any state lets a request take effect whatever state the machine is in,
    // Idle included.
    animator.AddAnyStateTransition("Show", "Show");
    animator.AddAnyStateTransition("Hide", "Hide");
    auto& view = root.AddComponent<RecordingView>();
    view.SetViewAnimation(&animation);
    int ended = 0;
    animation.OnShowingEnded.Subscribe([&](ViewBaseAnimation&) { ++ended; });

    std::vector<std::string> reports;
    const ViewCallback callback = [&](IView&, bool value) { reports.push_back(value ? "true" : "false"); };
    const AnimationCallbackType all =
        AnimationCallbackType::OnStartShowing | AnimationCallbackType::OnEndShowing |
        AnimationCallbackType::OnStartHiding | AnimationCallbackType::OnEndHiding;
    view.SetActive(true, callback, all);
    EXPECT_FALSE(view.IsActive()); // nothing until the machine runs the clip
    engine.Step();
    EXPECT_TRUE(view.IsActive());
    // The start stage has switched the children on, but the view counts as opened only after the
    // clip's end event, two steps later.
    EXPECT_FALSE(view.IsOpened());
    engine.Step();
    engine.Step();
    EXPECT_TRUE(view.IsOpened());
    EXPECT_EQ(ended, 1);
    view.SetActive(false, callback, all);
    // Four steps are one second, ample for the 0.5 s clip and its closing event.
    for (int i = 0; i < 4; ++i)
        engine.Step();
    EXPECT_FALSE(view.IsActive());
    // With every stage selected, showing reports true at its start and its end, while hiding
    // reports false at its start and true at its end.
    EXPECT_EQ(reports, (std::vector<std::string>{"true", "true", "false", "true"}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"StartOpening", "Opened", "StartClosing", "Closed"}));

    // The default type reports once per request: on the start of showing, on the end of hiding.
    reports.clear();
    view.SetActive(true, callback);
    for (int i = 0; i < 4; ++i)
        engine.Step();
    view.SetActive(false, callback);
    for (int i = 0; i < 4; ++i)
        engine.Step();
    EXPECT_EQ(reports, (std::vector<std::string>{"true", "true"}));
}
