#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/render/MeshRenderer.h"

#include <functional>
#include <vector>

// Which materials of one renderer take the primary, secondary and tertiary colours; an index outside
// the renderer's materials (−1) means none.
struct CarColorSetterMeshDefinition
{
    Runtime::Ref<Runtime::MeshRenderer> targetMesh;
    int materialIndexPrimaryColor = 0;
    int materialIndexSecondaryColor = 1;
    int materialIndexTertiaryColor = -1;
};

// Paints a car model's colour slots on the renderers' own material copies.
class CarColorSetter : public Runtime::Component
{
public:
    static constexpr const char* ColorPropName = "_Color";

    explicit CarColorSetter(std::vector<CarColorSetterMeshDefinition> meshDefinitions)
        : _meshDefinitions(std::move(meshDefinitions))
    {
    }

    void SetColor(Runtime::Color primary, Runtime::Color secondary, Runtime::Color tertiary);
    // The thrusters take the tertiary colour whether or not a mesh does.
    void SetNozzlesController(std::function<void(Runtime::Color)> nozzles)
    {
        _nozzlesController = std::move(nozzles);
    }

private:
    std::vector<CarColorSetterMeshDefinition> _meshDefinitions;
    std::function<void(Runtime::Color)> _nozzlesController;
};
