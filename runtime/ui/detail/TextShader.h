#pragma once

#include <memory>

namespace Runtime
{
class Shader;
}

namespace Runtime::UI
{

// "UI/Text": as "UI/Default", but its uvs are atlas texels, divided by the texture's size when
// drawn, so a glyph atlas may grow under text already laid out.
std::shared_ptr<Shader> TextShader();

} // namespace Runtime::UI
