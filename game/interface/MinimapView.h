#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <array>
#include <memory>

class IMinimapView
{
public:
    virtual ~IMinimapView() = default;
    // The offset from the map's zero point to the player, in world units.
    virtual void SetPosition(Runtime::Vector2 position) = 0;
    // The player's heading in degrees.
    virtual void SetRotation(float rotation) = 0;
    virtual void SetMinimap(const std::shared_ptr<Runtime::Sprite>& minimap) = 0;
    // Ghost i's place on the map, from the map's zero point in world units; the markers from count
    // on are hidden.
    virtual void SetGhostCount(int count) = 0;
    virtual void SetGhostPosition(int index, Runtime::Vector2 position) = 0;
};

// The race's map under a fixed player marker: the rotator turns the map so that the player's heading
// points up, the positioner slides it so that the player's place is under the marker. The picture's
// pivot is the map's zero point and its size in world units is the sprite's size, so one `_scale`
// (map units per world unit) fits every race. Ghost markers ride on the positioner.
class MinimapView : public Hollowpine::Core::Architecture::View, public IMinimapView
{
public:
    static constexpr int MaxGhostMarkers = 7;

    struct Widgets
    {
        Runtime::UI::RectTransform* Positioner = nullptr;
        Runtime::UI::RectTransform* Rotator = nullptr;
        Runtime::UI::Image* Minimap = nullptr;
        std::array<Runtime::UI::RectTransform*, MaxGhostMarkers> Ghosts{};
        float Scale = 1.0f;
    };
    void SetWidgets(const Widgets& widgets);

    void SetPosition(Runtime::Vector2 position) override;
    void SetRotation(float rotation) override;
    void SetMinimap(const std::shared_ptr<Runtime::Sprite>& minimap) override;
    void SetGhostCount(int count) override;
    void SetGhostPosition(int index, Runtime::Vector2 position) override;

    float Scale() const { return _scale; }

private:
    Runtime::Ref<Runtime::UI::RectTransform> _positioner;
    Runtime::Ref<Runtime::UI::RectTransform> _rotator;
    Runtime::Ref<Runtime::UI::Image> _minimap_Image;
    std::array<Runtime::Ref<Runtime::UI::RectTransform>, MaxGhostMarkers> _ghosts{};
    float _scale = 1.0f;
    int _ghostCount = -1;
    float _rotation = 0.0f;
};
