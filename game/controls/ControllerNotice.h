#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

// "Controller connected" / "Controller disconnected" for a few seconds when a player's pad is
// plugged in or out. The pad itself works at once: the input system binds new devices at the next
// frame.
class ControllerNotice : public Runtime::Component
{
public:
    static constexpr const char* ConnectedText = "Controller connected";
    static constexpr const char* DisconnectedText = "Controller disconnected";
    // Unscaled seconds, so a paused game still clears it.
    static constexpr float ShowSeconds = 3.0f;

    // The label shown; its object is hidden between notices.
    void SetLabel(Runtime::UI::Text* label);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(const char* text);

    Runtime::Ref<Runtime::UI::Text> _label;
    float _hideAt = 0.0f;
    bool _showing = false;
    Runtime::ScopedSubscription _connected;
    Runtime::ScopedSubscription _disconnected;
};
