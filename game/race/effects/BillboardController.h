#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/render/Material.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <vector>

// Puts a random picture on its renderer's "_MainTex" now and then (repeats allowed), on a material
// of its own so other panels keep theirs.
class BillboardController : public Runtime::Component
{
public:
    void Awake() override;
    void Start() override;

    int Index() const { return _index; }

    std::vector<std::shared_ptr<Runtime::Texture>> _textures;
    Runtime::Ref<Runtime::Renderer> _renderer;
    float _minSwitchInterval = 5.0f;
    float _maxSwitchInterval = 15.0f;

private:
    void OwnMaterial();
    Runtime::Routine Switch();
    void SetRandomTexture();

    std::shared_ptr<Runtime::Material> _material;
    int _index = -1;
};
