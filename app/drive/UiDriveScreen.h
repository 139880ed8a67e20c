#pragma once

#include "app/drive/IDriveScreen.h"
#include "runtime/input/InputEvent.h"
#include "runtime/ui/UiQuery.h"

#include <vector>

namespace Runtime
{
class Engine;
}

namespace Montaro::Drive
{

// The driver's view of one engine: what its interface shows (through the interface's own queries)
// and the input path a person's actions take (events pushed into its input system's queue, exactly
// where the window's events arrive).
class UiDriveScreen final : public IDriveScreen
{
public:
    explicit UiDriveScreen(Runtime::Engine& engine);

    void VisibleTexts(std::vector<DriveText>& texts) override;
    void VisibleControls(std::vector<DriveControl>& controls) override;
    std::optional<DriveRect> FindVisibleObject(std::string_view name) override;

    void PointerMove(float x, float y) override;
    void PointerDown(float x, float y) override;
    void PointerUp(float x, float y) override;
    void Wheel(float x, float y, float notches) override;
    void KeyDown(std::string_view sdlKeyName) override;
    void KeyUp(std::string_view sdlKeyName) override;
    void TextInput(std::string_view utf8) override;

    bool Screenshot(const std::string& path, std::string& error) override;
    void Quit() override;

private:
    void Push(const Runtime::InputEvent& event);

    Runtime::Engine& _engine;
    std::vector<Runtime::UI::VisibleText> _texts;
    std::vector<Runtime::UI::VisibleControl> _controls;
};

} // namespace Montaro::Drive
