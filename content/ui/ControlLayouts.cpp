/*
 * Builds the two mirrored on-screen control layouts, for racing or for the layout editor. Both
 * uses go through the same placement code, so what the player edits matches what appears in the
 * race. Only the colour and the component put on each key differ: one sends a control action, the
 * other lets the key be edited.
 */
#include "content/ui/ControlLayouts.h"

#include "content/ui/HudWidgets.h"
#include "game/controls/EditableOnScreenLayout.h"
#include "game/controls/LayoutEditHandle.h"
#include "game/interface/BoundOnScreenButton.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"

using namespace Runtime;
namespace H = HudWidgets;
using HudWidgets::Place;

namespace
{
const Color KeyColor{1.0f, 1.0f, 1.0f, 0.18f};
const Color EditColor{1.0f, 0.82f, 0.25f, 0.45f};

struct Builder
{
    Scene& scene;
    ControlLayoutUse use;
    // Set by Layout before it adds any key, because editor handles take this pointer. It changes
    // with each layout built.
    EditableOnScreenLayout* layout = nullptr;

    // One held key of an on-screen layout.
    void Key(Transform& parent, const char* name, const char* caption, Place place,
             ControlAction action) const
    {
        UI::Button& key = H::Button(scene, parent, name, place, caption,
                                    use == ControlLayoutUse::Race ? KeyColor : EditColor);
        if (use == ControlLayoutUse::Race)
            key.GetGameObject().AddComponent<BoundOnScreenButton>().SetAction(action);
        else
            key.GetGameObject().AddComponent<LayoutEditHandle>().SetLayout(layout);
    }

    // Steering on one side, the pedals and boost on the other.
    GameObject& Layout(Transform& parent, const char* name, bool steerLeft, int index)
    {
        GameObject& go = H::Stretch(scene, parent, name);
        layout = &go.AddComponent<EditableOnScreenLayout>();
        Transform& t = go.GetTransform();
        const float steerX = steerLeft ? 0.0f : 1.0f;
        const float side = steerLeft ? 1.0f : -1.0f;
        // Offsets are 40 and 220 on the left side, -220 and -40 on the right, so the left arrow
        // stays left of the right arrow in both layouts.
        Key(t, "SteerLeft", "<",
            {{steerX, 0.0f}, {side * 40.0f + (steerLeft ? 0.0f : -180.0f), 40.0f}, {160.0f, 160.0f}},
            ControlAction::SteerLeft);
        Key(t, "SteerRight", ">",
            {{steerX, 0.0f}, {side * 40.0f + (steerLeft ? 180.0f : 0.0f), 40.0f}, {160.0f, 160.0f}},
            ControlAction::SteerRight);
        // The pedals take the opposite edge from the steering. Gas lies nearest the edge, brake
        // 180 further in, and boost above gas: 40 + 200 puts the top of gas at 240, and boost
        // starts at 270.
        const float pedalX = steerLeft ? 1.0f : 0.0f;
        const float inward = steerLeft ? -1.0f : 1.0f;
        Key(t, "Accelerate", "GAS", {{pedalX, 0.0f}, {inward * 40.0f, 40.0f}, {160.0f, 200.0f}},
            ControlAction::Accelerate);
        Key(t, "Brake", "BRAKE", {{pedalX, 0.0f}, {inward * 220.0f, 40.0f}, {160.0f, 140.0f}},
            ControlAction::Brake);
        Key(t, "Boost", "BOOST", {{pedalX, 0.0f}, {inward * 40.0f, 270.0f}, {160.0f, 120.0f}},
            ControlAction::Boost);
        // Comes after the keys, so that all five exist when the layout learns its index.
        layout->SetLayoutIndex(index);
        return go;
    }
};
} // namespace

// Returns the layouts in index order, steering on the left first. The scene owns them; the
// pointers are only for further set-up.
std::vector<GameObject*> BuildControlLayouts(Scene& scene, Transform& parent, ControlLayoutUse use)
{
    Builder builder{scene, use};
    GameObject& left = builder.Layout(parent, "SteerLeftLayout", true, 0);
    GameObject& right = builder.Layout(parent, "SteerRightLayout", false, 1);
    return {&left, &right};
}
