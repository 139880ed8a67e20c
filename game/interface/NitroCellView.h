#pragma once

#include "game/core/tween/TweenPlayer.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/render/MeshRenderer.h"

#include <string>
#include <vector>

// What one cell of a nitro bottle shows (NitroBottleView::State).
enum class NitroCellState
{
    Empty = 0,
    Fill = 1,
    Full = 2,
    Nitro = 3,
};

// One cell of a 3D nitro bottle: paints its renderers in the colour of its state, and repaints only
// when the state changes. A cell filling up from empty pops (its show tween) and shows the fill
// colour for FillToFullDelay seconds before the full one.
class NitroCellView : public Runtime::Component
{
public:
    static constexpr float FillToFullDelay = 0.4f;

    struct RendererData
    {
        Runtime::Color _empty;
        Runtime::Color _fill;
        Runtime::Color _full;
        Runtime::Color _nitro;
        bool _disableIfEmpty = false;
        Runtime::Ref<Runtime::MeshRenderer> _renderer;
        std::string _colorProperty = "_Color";
    };

    std::vector<RendererData> RenderersData;
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> ShowTween;

    void SetState(NitroCellState state);
    NitroCellState GetState() const { return _state; }
    // The state last painted (differs from GetState while the full colour is pending).
    NitroCellState PaintedState() const { return _painted; }
    // Paints the current state on every renderer (for a cell just built).
    void Repaint() { Paint(_state); }

    void Update() override;

private:
    void Paint(NitroCellState state);

    NitroCellState _state = NitroCellState::Full;
    NitroCellState _painted = NitroCellState::Full;
    // The pending change to the full colour: seconds of game time left, none when not above 0.
    float _delayedSetCoroutine = 0.0f;
};
