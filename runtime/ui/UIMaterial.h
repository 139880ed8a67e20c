#pragma once

#include <memory>

namespace Runtime
{
class Material;
class Shader;
} // namespace Runtime

namespace Runtime::UI
{

// A new material on "UI/Default": texture × vertex colour, alpha blended, no lighting, no fog,
// both sides, drawn with the transparent queue and tested against (not written to) depth.
std::shared_ptr<Material> NewUIMaterial();

// "UI/Text": as "UI/Default" (masks included), but its uvs are atlas texels, divided by the texture's
// size when drawn, so a glyph atlas may grow under text already laid out.
std::shared_ptr<Shader> TextShader();

} // namespace Runtime::UI
