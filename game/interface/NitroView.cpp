/*
 * Hands the fuel trait to its own presenter and runs the combo countdown. SetRunoutTimer stores
 * the time and starts the count; Update lowers it by game time, rewrites the text and hides it
 * once the time falls below zero.
 */
#include "game/interface/NitroView.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

void NitroView::SetFuel(Trait& fuel)
{
    if (TraitPresenter* presenter = _fuelTraitPresenter.Get())
        presenter->SetTrait(&fuel);
}

void NitroView::FormatRunout(float remaining, TextBuffer& text)
{
    std::array<char, 64>& buffer = text.Buffer();
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.2f", remaining);
    if (written < 0)
        return;
    // snprintf returns the length it wanted to write, which may exceed the buffer, so it is capped
    // at 63 to leave out the terminator.
    const size_t length = std::min(static_cast<size_t>(written), buffer.size() - 1);
    std::replace(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length), '.', ':');
    text.Set({buffer.data(), length});
}

void NitroView::SetRunoutTimer(float runoutTime)
{
    // The tolerance scales with the time itself, so only zero and the very tiniest values count as
    // zero: 0.001 gives 1e-9 and still starts a countdown.
    const float tolerance =
        std::max(1e-6f * std::fabs(runoutTime), 8.0f * std::numeric_limits<float>::denorm_min());
    if (std::fabs(runoutTime) <= tolerance)
    {
        ShowRunout(false);
        return;
    }
    ShowRunout(true);
    _runoutTime = runoutTime;
    _runoutTimeCoroutine = true;
}

void NitroView::Update()
{
    if (!_runoutTimeCoroutine)
        return;
    _runoutTime -= Runtime::Time::DeltaTime();
    FormatRunout(_runoutTime, _runoutTimeText);
    if (_runoutTime < 0.0f)
    {
        ShowRunout(false);
        _runoutTimeCoroutine = false;
    }
}

void NitroView::ShowRunout(bool shown)
{
    if (Runtime::UI::Text* text = _runoutTimeText.Get(); text && text->GetGameObject().ActiveSelf() != shown)
        text->GetGameObject().SetActive(shown);
}
