/*
 * Writes three colours into the material slots that each mesh definition names, then hands the
 * tertiary colour to the nozzle callback if one is set.
 */
#include "game/vehicle/graphics/CarColorSetter.h"

#include "runtime/render/Material.h"

void CarColorSetter::SetColor(Runtime::Color primary, Runtime::Color secondary, Runtime::Color tertiary)
{
    for (const CarColorSetterMeshDefinition& definition : _meshDefinitions)
    {
        Runtime::MeshRenderer* renderer = definition.targetMesh.Get();
        if (!renderer)
            continue;
        const auto& materials = renderer->Materials();
        const std::pair<int, Runtime::Color> slots[] = {{definition.materialIndexPrimaryColor, primary},
                                                        {definition.materialIndexSecondaryColor, secondary},
                                                        {definition.materialIndexTertiaryColor, tertiary}};
        // Indices are checked against this renderer's own list: with two materials, 0 and 1 are
        // painted, while −1 and 2 are skipped.
        for (const auto& [index, color] : slots)
            if (index >= 0 && index < static_cast<int>(materials.size()))
                materials[static_cast<size_t>(index)]->SetColor(ColorPropName, color);
    }
    if (_nozzlesController)
        _nozzlesController(tertiary);
}
