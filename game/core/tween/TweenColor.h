#pragma once

#include "game/core/tween/Tween.h"
#include "runtime/math/Color.h"

#include <memory>

namespace Runtime
{
class Material;
}

namespace Hollowpine::Core::Tween2
{

// Tints an image or text (their colour), or a material (its "_Color"); clamped, per channel.
class TweenColor : public Tween
{
public:
    void SetFrom(Runtime::Color value) { _from = value; }
    void SetTo(Runtime::Color value) { _to = value; }
    // A material is shared, not a scene object: it is held apart from the scene-object target.
    void SetTargetMaterial(std::shared_ptr<Runtime::Material> material) { _material = std::move(material); }

protected:
    void OnUpdate(float curveValue) override;
    bool HasTarget() const override { return _material || Tween::HasTarget(); }

private:
    Runtime::Color _from = Runtime::Color::White();
    Runtime::Color _to = Runtime::Color::White();
    std::shared_ptr<Runtime::Material> _material;
};

} // namespace Hollowpine::Core::Tween2
