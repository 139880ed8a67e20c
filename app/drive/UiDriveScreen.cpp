/*
 * Connects the drive script to a running game. Reading goes through the interface queries, whose
 * results are copied into the driver's own plain structs, so the script side needs no engine
 * types. Writing turns each pointer, wheel, key or text action into an input event and queues it,
 * so an action has no effect until the input system takes it from the queue. Only the screenshot
 * check uses the engine given to the constructor; the other calls go through static functions.
 */
#include "app/drive/UiDriveScreen.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Screenshot.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

#include <algorithm>

namespace Montaro::Drive
{

namespace
{

// Copies the numbers unchanged, so the source rectangle must already be in the screen pixels, y
// up, that DriveRect promises.
DriveRect ToDrive(const Runtime::UI::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// Whether `object` is, or holds, what a pointer at `screen` would hit first.
bool IsOnTop(Runtime::GameObject& object, Runtime::Vector2 screen)
{
    // With no current event system nothing counts as hit, and the answer is false for every
    // object.
    Runtime::UI::EventSystem* events = Runtime::UI::EventSystem::Current();
    Runtime::GameObject* hit = events ? events->RaycastTopmost(screen) : nullptr;
    // Climbs from the hit object through its parents, so a hit on a label inside a button counts
    // as a hit on the button.
    for (Runtime::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    {
        if (&t->GetGameObject() == &object)
            return true;
    }
    return false;
}

} // namespace

UiDriveScreen::UiDriveScreen(Runtime::Engine& engine) : _engine(engine) {}

void UiDriveScreen::VisibleTexts(std::vector<DriveText>& texts)
{
    // The member list is scratch space kept between calls; the caller's list gets its own copies
    // of the strings.
    Runtime::UI::CollectVisibleTexts(_texts);
    texts.clear();
    for (const Runtime::UI::VisibleText& visible : _texts)
        texts.push_back({visible.object->Name(), visible.text->GetText()});
}

void UiDriveScreen::VisibleControls(std::vector<DriveControl>& controls)
{
    Runtime::UI::CollectVisibleControls(_controls);
    controls.clear();
    for (const Runtime::UI::VisibleControl& visible : _controls)
        controls.push_back({visible.object->Name(), visible.label, ToDrive(visible.screenRect)});
    // Topmost first: a control a pointer at its centre would reach comes before one under a cover.
    std::vector<bool> onTop(controls.size());
    // Index i must mean the same control in both lists here, so this runs before anything is
    // reordered.
    for (size_t i = 0; i < controls.size(); ++i)
        onTop[i] =
            IsOnTop(*_controls[i].object, {controls[i].Screen.CenterX(), controls[i].Screen.CenterY()});
    std::vector<size_t> order(controls.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices rather than controls, because onTop is looked up by the original position. The
    // stable sort keeps the collected order within each group: with onTop {false, true, false,
    // true} the order becomes 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return onTop[a] && !onTop[b]; });
    std::vector<DriveControl> sorted;
    sorted.reserve(controls.size());
    for (size_t i : order)
        sorted.push_back(std::move(controls[i]));
    controls = std::move(sorted);
}

// Hidden objects are passed over, so one does not mask a visible object of the same name. Among
// several visible ones the first found wins.
std::optional<DriveRect> UiDriveScreen::FindVisibleObject(std::string_view name)
{
    for (Runtime::UI::RectTransform* rect :
         Runtime::SceneManager::FindObjectsOfType<Runtime::UI::RectTransform>())
    {
        if (rect->GetGameObject().Name() == name && Runtime::UI::IsVisible(*rect))
            return ToDrive(Runtime::UI::ScreenRect(*rect));
    }
    return std::nullopt;
}

void UiDriveScreen::Push(const Runtime::InputEvent& event)
{
    Runtime::InputSystem::Events().Push(event);
}

void UiDriveScreen::PointerMove(float x, float y)
{
    Push(Runtime::InputEvent::Pointer(Runtime::InputEventType::PointerMove, x, y));
}

void UiDriveScreen::PointerDown(float x, float y)
{
    Push(Runtime::InputEvent::Pointer(Runtime::InputEventType::PointerDown, x, y));
}

void UiDriveScreen::PointerUp(float x, float y)
{
    Push(Runtime::InputEvent::Pointer(Runtime::InputEventType::PointerUp, x, y));
}

void UiDriveScreen::Wheel(float x, float y, float notches)
{
    Push(Runtime::InputEvent::WheelEvent(x, y, notches));
}

void UiDriveScreen::KeyDown(std::string_view sdlKeyName)
{
    Push(Runtime::InputEvent::KeyDownEvent(sdlKeyName));
}

void UiDriveScreen::KeyUp(std::string_view sdlKeyName)
{
    Push(Runtime::InputEvent::KeyUpEvent(sdlKeyName));
}

void UiDriveScreen::TextInput(std::string_view utf8)
{
    Push(Runtime::InputEvent::TextEvent(utf8));
}

// True means only that the picture was asked for; the error text is written only when the result
// is false.
bool UiDriveScreen::Screenshot(const std::string& path, std::string& error)
{
    auto* render = _engine.GetSystem<Runtime::RenderSystem>();
    if (!render || render->Headless())
    {
        error = "needs a window (the game runs headless)";
        return false;
    }
    Runtime::Screenshot::SaveAtEndOfFrame(path);
    return true;
}

void UiDriveScreen::Quit()
{
    Runtime::Engine::Quit();
}

} // namespace Montaro::Drive
