#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/math/Random.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

// A panel that shows a picture for a while, fades it out through a material float, swaps to another
// picture and fades back in, forever.
class Billboard : public Runtime::Component
{
public:
    void Start() override;

    // The texture to show after `current` among `count`: random, and another one whenever there are
    // two or more; -1 without any.
    static int NextIndex(int current, int count, Runtime::Random& random);

    int Current() const { return _current; }

    Runtime::Ref<Runtime::Renderer> _renderer;
    std::string _texturePropertyName = "_MainTex";
    std::string _effectPropertyName = "_Fade";
    float _showDurationMin = 4.0f;
    float _showDurationMax = 8.0f;
    float _hideDuration = 0.4f;
    float _showDuration = 0.4f;
    std::vector<std::shared_ptr<Runtime::Texture>> _textures;

private:
    Runtime::Routine Loop();
    // A fade's value: from + (to − from) × clamp(elapsed / duration, 0, 1).
    void SetEffect(float from, float to, float elapsed, float duration);
    void ShowNext();

    int _current = -1;
    int _textureId = -1;
    int _effectId = -1;
};
