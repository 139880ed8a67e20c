/*
 * Turns state changes of one cell into colours on its renderers. SetState paints at once and, for
 * a cell leaving Empty, also starts a wait that Update counts down before painting Full, so the
 * painted state can lag behind the set one.
 */
#include "game/interface/NitroCellView.h"

#include "runtime/core/Time.h"
#include "runtime/render/Material.h"

void NitroCellView::SetState(NitroCellState state)
{
    if (state == _state)
        return;
    // Any real change drops the pending Full paint; otherwise a cell emptied during the wait would
    // light up again.
    _delayedSetCoroutine = 0.0f;
    if (state == NitroCellState::Fill || state == NitroCellState::Full)
    {
        if (_state == NitroCellState::Empty)
        {
            if (auto* tween = ShowTween.Get())
                tween->StartAnimation(false);
            // Even a cell set straight from Empty to Full shows the fill colour first.
            Paint(NitroCellState::Fill);
            _delayedSetCoroutine = FillToFullDelay;
        }
        else
            Paint(NitroCellState::Full);
    }
    else
        Paint(state);
    // Stored last because the branch above compares with the old state.
    _state = state;
}

void NitroCellView::Update()
{
    if (_delayedSetCoroutine <= 0.0f)
        return;
    _delayedSetCoroutine -= Runtime::Time::DeltaTime();
    if (_delayedSetCoroutine <= 0.0f)
    {
        _delayedSetCoroutine = 0.0f;
        Paint(NitroCellState::Full);
    }
}

void NitroCellView::Paint(NitroCellState state)
{
    _painted = state;
    for (RendererData& data : RenderersData)
    {
        Runtime::MeshRenderer* renderer = data._renderer.Get();
        if (!renderer)
            continue;
        // Only renderers marked for it vanish when empty; the others stay on in their empty
        // colour, and the next lit state enables the hidden ones again.
        const bool drawn = !(state == NitroCellState::Empty && data._disableIfEmpty);
        renderer->SetEnabled(drawn);
        if (!drawn)
            continue;
        const Runtime::Color color = state == NitroCellState::Empty  ? data._empty
                                     : state == NitroCellState::Fill ? data._fill
                                     : state == NitroCellState::Full ? data._full
                                                                     : data._nitro;
        if (Runtime::Material* material = renderer->GetMaterial())
            material->SetColor(data._colorProperty, color);
    }
}
