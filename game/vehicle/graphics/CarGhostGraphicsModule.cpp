/*
 * Changes a car's materials by its distance from the player's car and fades its overhead display.
 * SetGraphics, run whenever the graphics module reports new car data, records which material slots
 * use a replaceable shader and what goes there. Update measures the distance, calls Apply only
 * when the near state flips, and sets the canvas alpha on each run. Below the best quality no
 * ghost shader is recorded, and Apply takes a missing shader as the order to hide the renderer.
 */
#include "game/vehicle/graphics/CarGhostGraphicsModule.h"

#include "game/race/effects/DynamicShadow.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/Material.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/Shader.h"

#include <cmath>

using namespace Hollowpine::Core::Architecture;

namespace
{
constexpr float NearSquaredBest = 400.0f; // 20 m
constexpr float NearSquaredLow = 25.0f;   // 5 m
constexpr int BestQuality = 3;

// Walks the tree depth first. An inactive object is left out with its whole subtree, so parts
// hidden at this moment take no part in the swap.
void Collect(Runtime::Transform& at, std::vector<Runtime::Renderer*>& renderers)
{
    Runtime::GameObject& go = at.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    for (Runtime::Renderer* renderer : go.GetComponents<Runtime::Renderer>())
        if (renderer->Enabled())
            renderers.push_back(renderer);
    for (size_t i = 0; i < at.ChildCount(); ++i)
        Collect(at.GetChild(i), renderers);
}
} // namespace

const MemberTable& CarGhostGraphicsModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarGhostGraphicsModule>({});
    return table;
}

void CarGhostGraphicsModule::Initialize()
{
    _carDataChanged.Reset();
    if (CarGraphicsModule* graphics = GetGameObject().GetComponent<CarGraphicsModule>())
        _carDataChanged = graphics->OnCarDataChanged.SubscribeScoped(
            [this](const std::shared_ptr<Montaro::Models::Application::CarData>&) { OnCarDataChanged(); });
}

void CarGhostGraphicsModule::Deinitialize()
{
    _carDataChanged.Reset();
}

void CarGhostGraphicsModule::OnCarDataChanged()
{
    const CarGraphicsModule* graphics = GetGameObject().GetComponent<CarGraphicsModule>();
    Runtime::Transform* parent = graphics ? graphics->GraphicsParent.Get() : nullptr;
    if (!parent)
        return;
    SetGraphics(*parent, _shaderReplacements);
    // A ghost casts no shadow.
    if (DynamicShadow* shadow = parent->GetGameObject().GetComponentInChildren<DynamicShadow>())
    {
        shadow->SetEnabled(false);
        if (Runtime::Transform* blob = shadow->shadowObjectTransform.Get())
            blob->GetGameObject().SetActive(false);
    }
}

bool CarGhostGraphicsModule::UsesGhostShader(float squaredDistance, int quality)
{
    // Squared distances spare a square root: at 10 m the square is 100, which is near at the best
    // quality (below 400) but not at a lower one (25 or more).
    return squaredDistance < (quality >= BestQuality ? NearSquaredBest : NearSquaredLow);
}

float CarGhostGraphicsModule::OverheadAlpha(float distance)
{
    // 7.5 m gives 0, 11.25 m gives 0.5 and 15 m gives 1; the clamp holds 0 closer in and 1 farther
    // out.
    return Runtime::Mathf::Clamp01(distance / 7.5f - 1.0f);
}

void CarGhostGraphicsModule::SetGraphics(Runtime::Transform& graphicsParent,
                                         std::vector<CarGhostReplacement> replacements)
{
    // The normal look must come back before the list is dropped. Renderers that stay in use would
    // otherwise keep the ghost shader, which the search below doesn't match, or stay disabled,
    // which makes Collect skip them.
    Apply(false);
    _rendererReplacements.clear();
    std::vector<Runtime::Renderer*> renderers;
    Collect(graphicsParent, renderers);
    const bool best = Runtime::QualitySettings::GetQualityLevel() >= BestQuality;
    for (const CarGhostReplacement& replacement : replacements)
    {
        std::shared_ptr<Runtime::Shader> normal = Runtime::Shader::Find(replacement.ghostShaderToChange);
        std::shared_ptr<Runtime::Shader> ghost = Runtime::Shader::Find(replacement.ghostShader);
        if (!normal || !ghost)
            continue;
        for (Runtime::Renderer* renderer : renderers)
        {
            const auto& materials = renderer->Materials();
            for (size_t k = 0; k < materials.size(); ++k)
                if (materials[k]->GetShader() == normal)
                    _rendererReplacements.push_back({renderer, k, normal, best ? ghost : nullptr});
        }
    }
    // Agrees with the normal look just restored, so the next Update applies the ghost look again
    // if the car is near.
    _isUsingGhostShader = false;
}

void CarGhostGraphicsModule::Apply(bool ghost)
{
    for (RendererData& data : _rendererReplacements)
    {
        Runtime::Renderer* renderer = data.renderer.Get();
        if (!renderer)
            continue;
        // shaderNormal is set in each entry, because SetGraphics skips pairs with a shader not
        // found; going back to normal therefore enables the renderer again.
        const std::shared_ptr<Runtime::Shader>& shader = ghost ? data.shaderGhost : data.shaderNormal;
        if (shader)
            renderer->Materials()[data.materialID]->SetShader(shader);
        renderer->SetEnabled(shader != nullptr);
    }
}

void CarGhostGraphicsModule::Update()
{
    const Runtime::Vector4 player = Runtime::Shader::GetGlobalVector("_MONTARO_PlayerCarPosition");
    const Runtime::Vector3 here = GetTransform().Position();
    const Runtime::Vector3 d = here - Runtime::Vector3(player.x, player.y, player.z);
    const float squared = Runtime::Vector3::Dot(d, d);
    const bool ghost = UsesGhostShader(squared, Runtime::QualitySettings::GetQualityLevel());
    if (ghost != _isUsingGhostShader)
    {
        _isUsingGhostShader = ghost;
        Apply(ghost);
    }
    _canvasAlpha = OverheadAlpha(std::sqrt(squared));
    if (!_canvasGroupSearched)
    {
        // Set even when nothing is found, so the search through the children isn't repeated on
        // each update.
        _canvasGroupSearched = true;
        if (!_canvasGroup)
            _canvasGroup = GetGameObject().GetComponentInChildren<Runtime::UI::CanvasGroup>(true);
    }
    if (Runtime::UI::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(_canvasAlpha);
}

void CarGhostGraphicsModule::SetCanvasGroup(Runtime::UI::CanvasGroup* group)
{
    _canvasGroup = group;
    // Passing null counts as a choice too: it stops the search, and no display is faded.
    _canvasGroupSearched = true;
}
