/*
 * Builds the two interface shaders from one vertex stage and one fragment template that differ
 * only in how the texture is looked up. Each shader is made and registered once, on first use, and
 * then shared, while every call to NewUIMaterial returns a separate material.
 */
#include "runtime/ui/UIMaterial.h"

#include "runtime/render/Material.h"
#include "runtime/render/Shader.h"

#include <string>

namespace Runtime::UI
{

namespace
{
// _ClipX and _ClipY map the vertex position to the space of _ClipRect. As local.w is 1, their
// fourth component is an offset: (1, 0, 0, 5) takes x = 10 to 15.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform vec4 _ClipX;
uniform vec4 _ClipY;
out vec2 v_UV;
out vec4 v_Color;
out vec2 v_Clip;
void main()
{
    vec4 local = vec4(a_Position, 1.0);
    v_Clip = vec2(dot(_ClipX, local), dot(_ClipY, local));
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Projection * u_WorldToView * u_ObjectToWorld * vec4(a_Position, 1.0);
}
)";

// The fragment stage of both interface shaders; `uv` is how the texture is looked up.
std::string Fragment(const char* uv)
{
    // `uv` is pasted in as GLSL source, so it must be a vec2 expression using names declared here.
    // The clip test keeps the lower edges and drops the upper ones, so rectangles that share an
    // edge do not both draw there.
    return std::string(R"(
in vec2 v_UV;
in vec4 v_Color;
in vec2 v_Clip;
out vec4 o_Color;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
void main()
{
    // Masks: the canvas-space rectangle this graphic is cut to (unbounded without one).
    if (v_Clip.x < _ClipRect.x || v_Clip.y < _ClipRect.y || v_Clip.x >= _ClipRect.z || v_Clip.y >= _ClipRect.w)
        discard;
    o_Color = _Color * texture(_MainTex, )") +
           uv + R"() * v_Color;
}
)";
}

std::shared_ptr<Shader> MakeShader(const char* name, const char* uv)
{
    ShaderDescription d;
    d.name = name;
    d.vertex = VERTEX;
    d.fragment = Fragment(uv);
    d.renderQueue = RenderQueue::Transparent;
    d.blend = BlendMode::AlphaBlend;
    d.zWrite = false;
    d.cull = CullMode::Off;
    // These apply until a material sets its own: white tint, clip coordinates equal to local x and
    // y, and a rectangle too large to cut anything.
    d.defaults = {{"_Color", Vector4(1, 1, 1, 1)},
                  {"_ClipRect", Vector4(-1.0e30f, -1.0e30f, 1.0e30f, 1.0e30f)},
                  {"_ClipX", Vector4(1, 0, 0, 0)},
                  {"_ClipY", Vector4(0, 1, 0, 0)}};
    auto made = std::make_shared<Shader>(std::move(d));
    Shader::Register(made);
    return made;
}

void RegisterShader()
{
    // The static initialiser runs once, so later calls do not register the name again.
    static const bool registered = [] { return MakeShader("UI/Default", "v_UV") != nullptr; }();
    (void)registered;
}
} // namespace

// Dividing when drawing keeps old uvs right: texel 128 is 0.5 in a texture 256 wide and 0.25 once
// it is 512, the same texel, provided glyphs keep their places.
std::shared_ptr<Shader> TextShader()
{
    // Glyph uvs are atlas texels, so an atlas may grow under text already laid out.
    static const std::shared_ptr<Shader> shader =
        MakeShader("UI/Text", "v_UV / vec2(textureSize(_MainTex, 0))");
    return shader;
}

std::shared_ptr<Material> NewUIMaterial()
{
    // Must come first, as the material is created by the shader's name.
    RegisterShader();
    return std::make_shared<Material>("UI/Default");
}

} // namespace Runtime::UI
