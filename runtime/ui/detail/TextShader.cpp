/*
 * Builds the text shader once and registers it under the name "UI/Text". The vertex stage passes
 * uv and colour through, and the fragment stage multiplies the tint, the texture sample and the
 * vertex colour.
 */
#include "runtime/ui/detail/TextShader.h"

#include "runtime/render/Shader.h"

namespace Runtime::UI
{

namespace
{
constexpr const char* VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Projection * u_WorldToView * u_ObjectToWorld * vec4(a_Position, 1.0);
}
)";

// With a 512 by 512 atlas, uv (256, 128) samples at (0.5, 0.25); once it is 1024 high the same uv
// gives (0.5, 0.125), still the same texel.
constexpr const char* FRAGMENT = R"(
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main()
{
    o_Color = _Color * texture(_MainTex, v_UV / vec2(textureSize(_MainTex, 0))) * v_Color;
}
)";
} // namespace

std::shared_ptr<Shader> TextShader()
{
    // A function-local static is initialised once even with several threads calling, so Register
    // runs once.
    static const std::shared_ptr<Shader> shader = []
    {
        ShaderDescription d;
        d.name = "UI/Text";
        d.vertex = VERTEX;
        d.fragment = FRAGMENT;
        d.renderQueue = RenderQueue::Transparent;
        d.blend = BlendMode::AlphaBlend;
        d.zWrite = false;
        d.cull = CullMode::Off;
        d.defaults = {{"_Color", Vector4(1, 1, 1, 1)}};
        auto made = std::make_shared<Shader>(std::move(d));
        Shader::Register(made);
        return made;
    }();
    return shader;
}

} // namespace Runtime::UI
