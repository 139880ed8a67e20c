/*
 * Drives windows through the window manager and the focus stack beneath it, with simulated time,
 * keyboard and gamepad. The manager is the bottom entry of the stack, and opened windows go above
 * it, which fixes their sorting order and decides which one the back key closes. Opening a window
 * first hides the focused one unless the newcomer is additive, and closing one brings back what it
 * covered. Windows with a slide need frames to finish, while plain ones change at once, so only
 * the sliding cases step the engine between requests. Open and close events go into a journal
 * whose order is compared.
 */
#include "game/core/ui/WindowManager.h"
#include "game/core/tween/TweenAlpha.h"
#include "game/core/ui/FocusManager.h"
#include "game/core/ui/MainWindowViewAnimation.h"
#include "game/core/ui/OnClose.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"
#include "runtime/input/InputEvent.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/VirtualGamepad.h"
#include "runtime/input/VirtualKeyboard.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Hollowpine::Core::UI;
using Hollowpine::Core::Architecture::IView;
using Hollowpine::Core::Architecture::ViewCallback;
using Direction = MainWindowViewAnimation::AnimationDirection;

namespace
{
using Journal = std::vector<std::string>;

class WindowManagerTest : public ::testing::Test
{
protected:
    WindowManagerTest()
    {
        // The input system is added before the devices that register with it, and the devices are
        // in place before the manager is created.
        engine.AddSystem<Runtime::InputSystem>();
        keyboard = Runtime::InputSystem::AddDevice<Runtime::VirtualKeyboard>();
        gamepad = Runtime::InputSystem::AddDevice<Runtime::VirtualGamepad>();
        Runtime::GameObject& go = scene.CreateGameObject("WindowManager");
        manager = &go.AddComponent<WindowManager>();
        manager->OnWindowOpened.Subscribe([this](WindowManager&, const WindowManager::WindowEventArgs& e)
                                          { journal.push_back("Opened " + NameOf(e.Content)); });
        manager->OnWindowClosed.Subscribe([this](WindowManager&, const WindowManager::WindowEventArgs& e)
                                          { journal.push_back("Closed " + NameOf(e.Content)); });
    }
    // Devices are held by the input system's static interface, not by the fixture, so they are
    // removed here while the engine member still exists.
    ~WindowManagerTest() override { Runtime::InputSystem::RemoveAllDevices(); }

    static std::string NameOf(IWindowView* window)
    {
        // Windows in these tests derive from WindowView, so the result of the cast is used
        // unchecked. A null window is reported as "none".
        return window ? dynamic_cast<WindowView*>(window)->GetGameObject().Name() : "none";
    }

    // A window under the manager with one content child; slides when `slide` (0.5 s, no stagger).
    WindowView& MakeWindow(const std::string& name, bool cancelable, bool additive = false,
                           bool slide = false)
    {
        Runtime::GameObject& go = scene.CreateGameObject(name);
        // The window is placed under the manager before its view component is added; the tests
        // then call Open without naming a manager.
        go.GetTransform().SetParent(&manager->GetTransform(), false);
        go.AddComponent<Runtime::UI::Canvas>();
        WindowView& window = go.AddComponent<WindowView>();
        window.SetCancelable(cancelable);
        window.SetAdditive(additive);
        Runtime::GameObject& content = scene.CreateGameObject(name + "Content");
        content.AddComponent<Runtime::UI::RectTransform>();
        content.GetTransform().SetParent(&go.GetTransform(), false);
        // The content starts switched off, so a new window counts as closed until it is opened.
        content.SetActive(false);
        if (slide)
        {
            auto& animation = go.AddComponent<MainWindowViewAnimation>();
            // Half a second is two frames of 0.25 s. With no difference between durations,
            // children do not trail one another.
            animation.SetDuration(0.5f);
            animation.SetDurationDiff(0.0f);
            window.SetViewAnimation(&animation);
        }
        return window;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Step();
    }

    // The slide moves the content, which MakeWindow adds as the first child, so its local x tells
    // how far it has gone: 0 is in place, negative is to the left.
    static float ContentX(WindowView& window) { return window.GetTransform().GetChild(0).LocalPosition().x; }
    static Direction DirectionOf(WindowView& window)
    {
        // Only for windows made with slide: the component is used without a null check.
        return window.GetComponent<MainWindowViewAnimation>()->LastDirection();
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.25}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Windows");
    std::shared_ptr<Runtime::VirtualKeyboard> keyboard;
    std::shared_ptr<Runtime::VirtualGamepad> gamepad;
    WindowManager* manager = nullptr;
    Journal journal;
};
} // namespace

TEST_F(WindowManagerTest, OpeningOverAFocusedWindowSlidesItOutFirstAndClosingBringsItBack)
{
    WindowView& a = MakeWindow("A", true, false, true);
    WindowView& b = MakeWindow("B", true, false, true);
    a.Open();
    EXPECT_EQ(DirectionOf(a), Direction::FromRightToCenter);
    Frames(4);
    EXPECT_TRUE(a.IsOpened());
    EXPECT_EQ(a.GetCanvas().SortingOrder(), 20); // the manager is the bottom entry: 10 × 1 + 10

    b.Open();
    // A starts to leave as soon as B is asked to open, while B stays inactive until A has gone.
    EXPECT_EQ(DirectionOf(a), Direction::FromCenterToLeft);
    EXPECT_FALSE(b.IsActive());
    Frames(2);
    EXPECT_LT(ContentX(a), 0.0f); // on its way out to the left
    EXPECT_FALSE(b.IsActive());   // B waits for A's hiding to end
    Frames(2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(DirectionOf(b), Direction::FromRightToCenter);
    EXPECT_EQ(b.GetCanvas().SortingOrder(), 30);
    EXPECT_EQ(manager->FocusedWindow(), &b);
    // The list runs from the top window down, so the hidden A is still in it below B.
    EXPECT_EQ(manager->OpenedWindows(), (std::vector<WindowView*>{&b, &a}));
    Frames(4);
    EXPECT_FLOAT_EQ(ContentX(b), 0.0f);

    journal.clear();
    b.Close();
    EXPECT_EQ(DirectionOf(b), Direction::FromCenterToRight);
    Frames(4);
    EXPECT_EQ(DirectionOf(a), Direction::FromLeftToCenter);
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // A closed window gives up its place, and its order falls back from 30 to 0.
    EXPECT_EQ(b.GetCanvas().SortingOrder(), 0);
    // The window underneath is reported as opened before the closing one is reported as closed.
    EXPECT_EQ(journal, (Journal{"Opened A", "Closed B"}));
    EXPECT_EQ(FocusManager::Count(), 2u); // A was not pushed twice
    Frames(4);
    EXPECT_FLOAT_EQ(ContentX(a), 0.0f);
}

TEST_F(WindowManagerTest, AdditiveWindowLeavesTheOneBelowShownAndDoesNotReopenIt)
{
    WindowView& a = MakeWindow("A", false);
    WindowView& popup = MakeWindow("Popup", true, true);
    a.Open();
    popup.Open(); // additive: allowed over a non-cancelable window
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(popup.IsActive());
    journal.clear();
    manager->CloseFocusedWindow();
    EXPECT_TRUE(a.IsActive());
    EXPECT_EQ(manager->FocusedWindow(), &a);
    // A was never hidden, so there is no "Opened A" here, unlike after closing a window that is
    // not additive.
    EXPECT_EQ(journal, (Journal{"Closed Popup"}));
}

TEST_F(WindowManagerTest, RefusedRequestsChangeNothing)
{
    WindowView& a = MakeWindow("A", false);
    WindowView& b = MakeWindow("B", true);
    a.Open();
    b.Open(); // a non-cancelable window is focused
    EXPECT_EQ(manager->FocusedWindow(), &a);
    EXPECT_FALSE(b.IsActive());
    a.Close(); // not cancelable
    // A click on the layer obeys the same rule as Close and cannot dismiss a window that is not
    // cancelable.
    manager->UI_CloseLayerClicked();
    EXPECT_EQ(manager->FocusedWindow(), &a);
    manager->CloseFocusedWindow(); // whatever its flags
    EXPECT_EQ(manager->FocusedWindow(), nullptr);
}

TEST_F(WindowManagerTest, CoveredWindowThatIsNeitherCancelableNorAdditiveStaysHidden)
{
    WindowView& a = MakeWindow("A", true);
    WindowView& b = MakeWindow("B", true);
    a.Open();
    b.Open();
    // The flag is changed while A is covered. When B closes, A takes the focus again but is not
    // shown, so FocusedWindow may return a window that is inactive.
    a.SetCancelable(false);
    journal.clear();
    b.Close();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(manager->FocusedWindow(), &a);
    EXPECT_EQ(journal, (Journal{"Closed B"}));
}

TEST_F(WindowManagerTest, DefaultAndExitWindowsTakeOverWhenNothingIsLeft)
{
    // The flags choose the exit window's presence and which of the two windows is closed; expected
    // holds the events that closing raises.
    struct Case
    {
        const char* name;
        bool exitSet;
        bool closeExit;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"closing the default opens the exit window", true, false, {"Opened Exit", "Closed Default"}},
        {"without an exit window the default opens again",
         false,
         false,
         {"Opened Default", "Closed Default"}},
        {"closing the exit window opens the default", true, true, {"Opened Default", "Closed Exit"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowView& def = MakeWindow("Default", true);
        WindowView& exit = MakeWindow("Exit", true);
        manager->SetDefaultWindow(&def);
        manager->SetExitWindow(c.exitSet ? &exit : nullptr);
        (c.closeExit ? exit : def).Open();
        journal.clear();
        manager->CloseFocusedWindow();
        EXPECT_EQ(journal, c.expected);
        // Clears the window that has just taken over, without opening another, so the next case
        // starts from an empty stack. The frame below lets the two destroyed windows go before new
        // ones with the same names are made.
        manager->CloseAllWindow();
        Runtime::Destroy(def.GetGameObject());
        Runtime::Destroy(exit.GetGameObject());
        Frames(1);
    }
}

TEST_F(WindowManagerTest, BackKeyClosesTheTopEntryOrOpensTheExitWindow)
{
    // Only the manager on the stack and no exit window: nothing happens.
    keyboard->Press("escape");
    Frames(1);
    // A press counts once, so the key is released and a frame run before it can act again.
    keyboard->Release("escape");
    Frames(1);
    EXPECT_EQ(manager->FocusedWindow(), nullptr);

    WindowView& exit = MakeWindow("Exit", true);
    manager->SetExitWindow(&exit);
    keyboard->Press("escape");
    Frames(1);
    // With no window open, the same key that would close a window opens the exit window instead.
    EXPECT_EQ(manager->FocusedWindow(), &exit);
    Frames(1); // held down: one close per press
    EXPECT_EQ(manager->FocusedWindow(), &exit);
    keyboard->Release("escape");
    Frames(1);

    // A game-pad's east button closes the cancelable exit window; the manager itself remains.
    gamepad->SetControlValue("buttonEast", 1.0f);
    Frames(1);
    gamepad->SetControlValue("buttonEast", 0.0f);
    Frames(1);
    EXPECT_EQ(manager->FocusedWindow(), nullptr);
    // The back key removes windows only: the manager stays on the stack, and is on top once they
    // are gone.
    EXPECT_TRUE(FocusManager::IsActive(*manager));
}

TEST_F(WindowManagerTest, CloseAllWindowClosesTopDownAndOpensNothing)
{
    WindowView& a = MakeWindow("A", true, false, true);
    WindowView& b = MakeWindow("B", true, false, true);
    // C is additive, so it opens over B without hiding it and needs four frames, whereas B needed
    // eight because A had to slide out first.
    WindowView& c = MakeWindow("C", true, true, true);
    // A default window is set on purpose: closing one window at a time would open it at the end,
    // but CloseAllWindow must not.
    manager->SetDefaultWindow(&a);
    a.Open();
    Frames(4);
    b.Open();
    Frames(8);
    c.Open();
    Frames(4);
    ASSERT_EQ(manager->OpenedWindows(), (std::vector<WindowView*>{&c, &b, &a}));
    journal.clear();
    bool done = false;
    // The windows slide out, so completion comes through the callback and not on return; the
    // frames below give the three slides time to end.
    manager->CloseAllWindow([&] { done = true; });
    Frames(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(journal, (Journal{"Closed C", "Closed B", "Closed A"}));
    EXPECT_FALSE(a.IsActive());
    // The one remaining entry is the manager itself.
    EXPECT_EQ(FocusManager::Count(), 1u);
}

TEST_F(WindowManagerTest, DimmingLayerSitsUnderTheTopWindowAndFadesOutWhenNoneWantsIt)
{
    Runtime::GameObject& layerObject = scene.CreateGameObject("CloseLayer");
    Runtime::UI::Canvas& layer = layerObject.AddComponent<Runtime::UI::Canvas>();
    Runtime::UI::Image& dim = layerObject.AddComponent<Runtime::UI::Image>();
    auto& fade = layerObject.AddComponent<Hollowpine::Core::Tween2::TweenAlpha>();
    fade.SetTarget(&dim);
    fade.SetFrom(0.0f);
    fade.SetTo(0.6f);
    fade.SetDuration(0.5f);
    // The layer starts disabled, so finding it enabled after a.Open is the manager's doing.
    layer.SetEnabled(false);
    manager->SetCloseLayer(&layer, &fade);

    WindowView& a = MakeWindow("A", true);
    WindowView& b = MakeWindow("B", true, true);
    b.SetShowClosingLayer(false);
    a.Open();
    EXPECT_TRUE(layer.Enabled());
    EXPECT_EQ(layer.SortingOrder(), 15); // just under A at 20
    // The fade lasts 0.5 s, so two frames bring the alpha from 0 to its end value of 0.6.
    Frames(2);
    EXPECT_FLOAT_EQ(dim.GetColor().a, 0.6f);
    b.Open(); // wants no layer: the layer stays where it was
    EXPECT_EQ(layer.SortingOrder(), 15);
    // Closes B, the additive window on top. A was visible throughout, so the layer must simply
    // stay on.
    manager->CloseFocusedWindow(); // A, which wants one, is focused again
    EXPECT_TRUE(layer.Enabled());
    a.Close();
    // No window wants the layer now, but it stays enabled until the fade has ended; disabling it
    // at once would cut the fade off.
    EXPECT_TRUE(layer.Enabled()); // fading out
    Frames(1);
    EXPECT_LT(dim.GetColor().a, 0.6f);
    a.Open(); // reopened while fading: fades back in and stays on
    Frames(4);
    EXPECT_TRUE(layer.Enabled());
    EXPECT_FLOAT_EQ(dim.GetColor().a, 0.6f);
    a.Close();
    // Left alone this time, the fade runs out, and only then is the canvas switched off, with
    // alpha back at 0.
    Frames(3);
    EXPECT_FALSE(layer.Enabled());
    EXPECT_FLOAT_EQ(dim.GetColor().a, 0.0f);
}

TEST_F(WindowManagerTest, WindowWithoutCanvasGetsOneAndSaysSo)
{
    Runtime::ScopedLogCapture log;
    Runtime::GameObject& go = scene.CreateGameObject("Bare");
    go.GetTransform().SetParent(&manager->GetTransform(), false);
    WindowView& window = go.AddComponent<WindowView>();
    window.Open();
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Window Bare is missing Canvas component."));
    // The canvas that was added has to override sorting, or the order of 20 given by the manager
    // would not take effect on a nested canvas.
    EXPECT_TRUE(window.GetCanvas().OverrideSorting());
    EXPECT_EQ(window.GetCanvas().SortingOrder(), 20);
    // Exactly one canvas: opening and the GetCanvas calls above did not add a second.
    EXPECT_EQ(go.GetComponents<Runtime::UI::Canvas>().size(), 1u);
}

namespace
{
class IDialogView : public IWindowView
{
};
// Reaches the window operations by two paths, through WindowView and through IDialogView. The
// forwarding overrides give both one implementation, so a call through either interface ends in
// WindowView.
class DialogView : public WindowView, public IDialogView
{
public:
    // IDialogView's window operations are WindowView's.
    int Index() const override { return WindowView::Index(); }
    bool IsCancelable() const override { return WindowView::IsCancelable(); }
    bool IsAdditive() const override { return WindowView::IsAdditive(); }
    bool ShowClosingLayer() const override { return WindowView::ShowClosingLayer(); }
    // Declaring one SetActive here hides WindowView's other overloads by C++ name lookup; the
    // using-declaration after it makes them callable on a DialogView again.
    void SetActive(bool value, bool handleFocus, ViewCallback callback,
                   Hollowpine::Core::Architecture::AnimationCallbackType type) override
    {
        WindowView::SetActive(value, handleFocus, std::move(callback), type);
    }
    using WindowView::SetActive;
    void Open() override { WindowView::Open(); }
    void Close() override { WindowView::Close(); }
    Runtime::UI::Canvas& GetCanvas() override { return WindowView::GetCanvas(); }
};
class DialogPresenter : public WindowPresenter<IDialogView>
{
public:
    using WindowPresenter::Initialize;
};
} // namespace

TEST_F(WindowManagerTest, PresenterOpensItsWindowAndHearsItClose)
{
    Runtime::GameObject& go = scene.CreateGameObject("Dialog");
    go.GetTransform().SetParent(&manager->GetTransform(), false);
    go.AddComponent<Runtime::UI::Canvas>();
    DialogView& view = go.AddComponent<DialogView>();
    view.SetCancelable(true);
    DialogPresenter& presenter = go.AddComponent<DialogPresenter>();
    // Initialised before the window opens, so that the presenter is listening when it closes.
    presenter.DoInitialize();
    int closed = 0;
    presenter.CloseCallback = [&] { ++closed; };
    presenter.OpenWindow();
    EXPECT_EQ(manager->FocusedWindow(), static_cast<WindowView*>(&view));
    // OnClose closes the topmost entry, this window.
    go.AddComponent<OnClose>().OnPointerClick(1);
    // A click with argument 1 is ignored; the same click with 0 closes the window and runs the
    // callback once.
    EXPECT_EQ(closed, 0);
    go.GetComponent<OnClose>()->OnPointerClick(0);
    EXPECT_EQ(closed, 1);
    // After this the presenter no longer hears its window, so the count stays at 1 through another
    // OpenWindow and close.
    presenter.DoDeinitialize();
    presenter.OpenWindow();
    manager->CloseFocusedWindow();
    EXPECT_EQ(closed, 1);
}

TEST_F(WindowManagerTest, SlideInterruptedBeforeItsFirstFrameLeavesTheCanvasOnAndHidesTheWindow)
{
    WindowView& a = MakeWindow("A", true, false, true);
    a.Open();
    EXPECT_FALSE(a.GetCanvas().Enabled()); // held back for one frame
    journal.clear();
    manager->CloseFocusedWindow();
    // The close arrives while the canvas is still held back. It must be switched on again at once,
    // or the window would have an invisible canvas the next time it is shown.
    EXPECT_TRUE(a.GetCanvas().Enabled());
    Frames(4);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(journal, (Journal{"Closed A"}));
}

namespace
{
// A focus entry that is not a window. It only counts Close calls and does not leave the stack by
// itself, which is why second stays on top after being closed.
class Popup : public Runtime::Component, public ICloseable
{
public:
    int closes = 0;
    void Close() override { ++closes; }
};
} // namespace

TEST_F(WindowManagerTest, FocusStackIgnoresDuplicatesDropsDestroyedEntriesAndLogsWhenAsked)
{
    Runtime::ScopedLogCapture log;
    FocusManager::Instance()->SetDebug(true);
    std::vector<ICloseable*> tops;
    // The handler writes into tops, which is declared first and so outlives the scoped
    // subscription when the test ends.
    auto subscription = FocusManager::OnFocusChanged().SubscribeScoped(
        [&](FocusManager*, const FocusManager::FocusChangedArgs& e) { tops.push_back(e.Content); });
    Popup& first = scene.CreateGameObject("First").AddComponent<Popup>();
    Popup& second = scene.CreateGameObject("Second").AddComponent<Popup>();
    FocusManager::Register(first);
    FocusManager::Register(second);
    FocusManager::Register(first); // already on the stack
    // Registering first again neither raises an event nor lifts it above second, so there are two
    // notifications for three calls.
    EXPECT_EQ(tops, (std::vector<ICloseable*>{&first, &second}));
    EXPECT_EQ(FocusManager::Get<Popup>(), &second);
    EXPECT_TRUE(FocusManager::Contains<WindowManager>());

    FocusManager::Close();
    // Close is passed to the top entry alone, and the log lines below name the entry by its type.
    EXPECT_EQ(second.closes, 1);
    EXPECT_TRUE(log.Contains("FocusManager.Register Popup"));
    EXPECT_TRUE(log.Contains("FocusManager.Close()"));
    EXPECT_TRUE(log.Contains("Popup.Close()"));

    Runtime::Destroy(second.GetGameObject());
    Frames(1);
    // second never unregistered; destroying its object is enough to hand the focus to the entry
    // below it.
    EXPECT_TRUE(FocusManager::IsActive(first));
    // Without an argument the top entry is removed, here first, and the manager at the bottom
    // becomes active.
    FocusManager::Unregister();
    EXPECT_TRUE(log.Contains("FocusManager.Unregister Popup"));
    EXPECT_TRUE(FocusManager::IsActive<WindowManager>());
}

// Keys move through the focused window only: the first move starts at its first control, and a
// selection left in a window that another covers, or that closed, is dropped.
TEST_F(WindowManagerTest, KeysMoveThroughTheFocusedWindowOnly)
{
    engine.AddSystem<Runtime::UI::EventSystem>();
    const auto addButton = [this](WindowView& window, const std::string& name) -> Runtime::GameObject&
    {
        Runtime::GameObject& go = scene.CreateGameObject(name);
        go.AddComponent<Runtime::UI::RectTransform>();
        // The button goes under the window's content, so it is shown and hidden together with the
        // window.
        go.GetTransform().SetParent(&window.GetTransform().GetChild(0), false);
        go.AddComponent<Runtime::UI::Button>().SetTargetGraphic(&go.AddComponent<Runtime::UI::Image>());
        return go;
    };
    const auto down = [this]
    {
        // Sends one key press, gives the event system two frames to act on it, and returns the
        // name of the selected object, or "none".
        Runtime::InputSystem::Events().Push(Runtime::InputEvent::KeyDownEvent("Down"));
        engine.RunFrames(2);
        Runtime::GameObject* selected = Runtime::UI::EventSystem::Current()->CurrentSelectedGameObject();
        return selected ? selected->Name() : std::string("none");
    };
    WindowView& first = MakeWindow("First", true);
    WindowView& second = MakeWindow("Second", true);
    addButton(first, "A");
    addButton(second, "B");
    engine.RunFrames(1); // the event system runs, as in a game
    manager->OpenWindow(first);
    engine.RunFrames(2);
    EXPECT_EQ(down(), "A");
    manager->OpenWindow(second);
    engine.RunFrames(2);
    // A's button was selected when Second covered its window; the selection is cleared, so the
    // next move starts at B.
    EXPECT_EQ(Runtime::UI::EventSystem::Current()->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(down(), "B");
    manager->CloseFocusedWindow();
    engine.RunFrames(2);
    // First is shown again with nothing carried over from Second, so the move starts at its own
    // first control.
    EXPECT_EQ(down(), "A");
}
