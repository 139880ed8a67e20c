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
    if (current < 0 || current >= count)
        return random.Range(0, count);
    // Draw among the others: skip over the current one.
    const int pick = random.Range(0, count - 1);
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

Runtime::Routine Billboard::Loop()
{
    for (;;)
    {
        co_await Runtime::Wait(Runtime::Random::Global().Range(_showDurationMin, _showDurationMax));
        co_await Fade(0.0f, 1.0f, _hideDuration);
        ShowNext();
        co_await Fade(1.0f, 0.0f, _showDuration);
    }
}

Runtime::Routine Billboard::Fade(float from, float to, float duration)
{
    float elapsed = 0.0f;
    for (;;)
    {
        const float t = duration > 0.0f ? Runtime::Mathf::Clamp01(elapsed / duration) : 1.0f;
        if (Runtime::Renderer* renderer = _renderer.Get())
            if (Runtime::Material* material = renderer->GetMaterial())
                material->SetFloat(_effectId, from + (to - from) * t);
        if (elapsed >= duration)
            co_return;
        co_await Runtime::NextFrame();
        elapsed += Runtime::Time::DeltaTime();
    }
}
