#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/render/Renderer.h"

#include <string>

// Sets a colour of its renderer's own material between two colours, from a value in 0..1 (wired,
// for example, to a RandomValueGenerator for a flickering lamp).
class SetMaterialColor : public Runtime::Component
{
public:
    void SetRandomValue(float value);

    // The colour written for a value (clamped to 0..1).
    Runtime::Color ColorFor(float value) const;

    Runtime::Ref<Runtime::Renderer> _renderer;
    std::string _propertyName = "_Color";
    Runtime::Color _color0{0, 0, 0, 1};
    Runtime::Color _color1{1, 1, 1, 1};

private:
    int _propertyId = -1;
};
