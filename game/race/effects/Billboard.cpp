/*
 * Runs one endless routine that waits a random time, fades the picture out, swaps the texture and
 * fades it in. Start resolves the property ids first because ShowNext and SetEffect write the
 * material through them, and it shows a first picture before the routine begins.
 */
#include "game/race/effects/Billboard.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/Material.h"
#include "runtime/render/ShaderProperty.h"

int Billboard::NextIndex(int current, int count, Runtime::Random& random)
{
    if (count <= 0)
        return -1;
    if (count == 1)
        return 0;
    // Nothing valid is showing yet, as on the first call with -1, so the whole range is open.
    if (current < 0 || current >= count)
        return random.Range(0, count);
    // Draw among the others: skip over the current one.
    const int pick = random.Range(0, count - 1);
    // With count 4 and current 1, picks 0, 1 and 2 become 0, 2 and 3, all equally likely.
    return pick >= current ? pick + 1 : pick;
}

void Billboard::Start()
{
    _textureId = Runtime::ShaderProperty::ToID(_texturePropertyName);
    _effectId = Runtime::ShaderProperty::ToID(_effectPropertyName);
    ShowNext();
    StartRoutine(Loop());
}

void Billboard::ShowNext()
{
    _current = NextIndex(_current, static_cast<int>(_textures.size()), Runtime::Random::Global());
    if (_current < 0)
        return;
    if (Runtime::Renderer* renderer = _renderer.Get())
        if (Runtime::Material* material = renderer->GetMaterial())
            material->SetTexture(_textureId, _textures[static_cast<size_t>(_current)]);
}

void Billboard::SetEffect(float from, float to, float elapsed, float duration)
{
    // A fade without duration jumps straight to its end value.
    const float t = duration > 0.0f ? Runtime::Mathf::Clamp01(elapsed / duration) : 1.0f;
    if (Runtime::Renderer* renderer = _renderer.Get())
        if (Runtime::Material* material = renderer->GetMaterial())
            material->SetFloat(_effectId, from + (to - from) * t);
}

// One routine for the billboard's life (the fades are written out in it rather than awaited as
// routines of their own), so a running race starts no new routine frames.
Runtime::Routine Billboard::Loop()
{
    for (;;)
    {
        co_await Runtime::Wait(Runtime::Random::Global().Range(_showDurationMin, _showDurationMax));
        for (int half = 0; half < 2; ++half)
        {
            const float from = half == 0 ? 0.0f : 1.0f;
            const float duration = half == 0 ? _hideDuration : _showDuration;
            for (float elapsed = 0.0f;; elapsed += Runtime::Time::DeltaTime())
            {
                // Written before the end check, so the last pass, clamped to 1, lands exactly on
                // the end value however long the frame was.
                SetEffect(from, 1.0f - from, elapsed, duration);
                if (elapsed >= duration)
                    break;
                co_await Runtime::NextFrame();
            }
            // Swapped between the halves, while the effect stands at 1, so the change of picture
            // is hidden.
            if (half == 0)
                ShowNext();
        }
    }
}
