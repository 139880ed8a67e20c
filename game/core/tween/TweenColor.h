#pragma once

#include "game/core/tween/TweenBetween.h"
#include "runtime/math/Color.h"

#include <memory>

namespace Runtime
{
class Material;
}

namespace Hollowpine::Core::Tween2
{

// Tints an image or text (their colour), or a material (its "_Color"); clamped, per channel.
class TweenColor : public TweenBetween<Runtime::Color>
{
public:
    TweenColor() : TweenBetween(Runtime::Color::White()) {}
    // A material is shared, not a scene object: it is held apart from the scene-object target.
    void SetTargetMaterial(std::shared_ptr<Runtime::Material> material) { _material = std::move(material); }

protected:
    void OnUpdate(float curveValue) override;
    bool HasTarget() const override { return _material || Tween::HasTarget(); }

private:
    std::shared_ptr<Runtime::Material> _material;
};

} // namespace Hollowpine::Core::Tween2
