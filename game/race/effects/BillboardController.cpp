/*
 * Gives the renderer a private copy of its material, then keeps putting random textures on that
 * copy at random intervals. The copy has to exist before a texture can be set, so both Awake and
 * Start ask for it.
 */
#include "game/race/effects/BillboardController.h"

#include "runtime/math/Random.h"

void BillboardController::Awake()
{
    OwnMaterial();
}

void BillboardController::OwnMaterial()
{
    // Makes the second call from Start harmless: a copy already made is kept, not copied again.
    if (_material)
        return;
    if (Runtime::Renderer* renderer = _renderer.Get())
        if (const std::shared_ptr<Runtime::Material> shared = renderer->SharedMaterial())
        {
            _material = std::make_shared<Runtime::Material>(*shared);
            renderer->SetSharedMaterial(_material);
        }
}

void BillboardController::Start()
{
    // A renderer given after creation gets its copy now.
    OwnMaterial();
    StartRoutine(Switch());
}

void BillboardController::SetRandomTexture()
{
    if (_textures.empty() || !_material)
        return;
    _index = Runtime::Random::Global().Range(0, static_cast<int>(_textures.size()));
    _material->SetTexture(Runtime::Material::MainTexID(), _textures[static_cast<size_t>(_index)]);
}

Runtime::Routine BillboardController::Switch()
{
    for (;;)
    {
        SetRandomTexture();
        co_await Runtime::Wait(Runtime::Random::Global().Range(_minSwitchInterval, _maxSwitchInterval));
    }
}
