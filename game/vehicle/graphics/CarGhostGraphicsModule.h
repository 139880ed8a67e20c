#pragma once

#include "game/vehicle/BaseModule.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/CanvasGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime
{
class Shader;
}

// A ghost car's look near the player: within 20 m at the best quality its replaced materials turn
// see-through; at lower quality they hide within 5 m. Its overhead display fades in from 7.5 m to
// 15 m.
class CarGhostGraphicsModule : public BaseModule
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    struct CarGhostReplacement
    {
        std::string ghostShaderToChange; // e.g. "Standard"
        std::string ghostShader;         // e.g. "Ghost"
    };

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    // Follows the car's graphics module on this object: each car data shown is given the ghost look.
    void Initialize() override;
    void Deinitialize() override;
    void OnDestroy() override { Deinitialize(); }
    void SetShaderReplacements(std::vector<CarGhostReplacement> replacements)
    {
        _shaderReplacements = std::move(replacements);
    }

    // Finds the materials to swap among the enabled renderers under graphicsParent.
    void SetGraphics(Runtime::Transform& graphicsParent, std::vector<CarGhostReplacement> replacements);
    void Update() override;

    static bool UsesGhostShader(float squaredDistance, int quality);
    static float OverheadAlpha(float distance);
    bool IsUsingGhostShader() const { return _isUsingGhostShader; }
    float CanvasAlpha() const { return _canvasAlpha; }
    // The overhead display's group, faded each frame; without one set, the first CanvasGroup under
    // the car is taken on the first update.
    void SetCanvasGroup(Runtime::UI::CanvasGroup* group);

private:
    struct RendererData
    {
        Runtime::Ref<Runtime::Renderer> renderer;
        size_t materialID = 0;
        std::shared_ptr<Runtime::Shader> shaderNormal;
        std::shared_ptr<Runtime::Shader> shaderGhost;
    };

    void Apply(bool ghost);
    void OnCarDataChanged();

    std::vector<CarGhostReplacement> _shaderReplacements;
    Runtime::ScopedSubscription _carDataChanged;

    std::vector<RendererData> _rendererReplacements;
    bool _isUsingGhostShader = false;
    float _canvasAlpha = 1.0f;
    Runtime::Ref<Runtime::UI::CanvasGroup> _canvasGroup;
    bool _canvasGroupSearched = false;
};
