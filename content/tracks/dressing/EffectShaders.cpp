/*
 * Holds the GLSL for a poster shader and registers it with its default uniforms. The vertex stage
 * hands the scaled and offset UV and the view depth to the fragment stage, which dims the picture,
 * lays a slatted shutter over it and blends the result towards the fog colour.
 */
#include "content/tracks/dressing/EffectShaders.h"

#include "runtime/render/Shader.h"

#include <memory>

namespace
{
// View space looks down negative z, so -view.z is the positive distance ahead that the fog needs.
// With linear fog from 50 to 150, a depth of 100 gives (150 - 100) / 100 = 0.5, half picture and
// half fog.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out float v_ViewDepth;
void main()
{
    vec4 view = u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0));
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_ViewDepth = -view.z;
    gl_Position = u_Projection * view;
}
)";

// The shutter comes down from the top as _Fade rises; the picture dims behind it.
constexpr const char* FRAGMENT = R"(
in vec2 v_UV;
in float v_ViewDepth;
out vec4 o_Color;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ShutterColor;
uniform float _Fade;
void main()
{
    vec3 picture = (_Color * texture(_MainTex, v_UV)).rgb * (1.0 - 0.6 * _Fade);
    float covered = step(1.0 - _Fade, 1.0 - v_UV.y);
    float slat = 0.85 + 0.15 * step(0.5, fract(v_UV.y * 12.0));
    vec3 c = mix(picture, _ShutterColor.rgb * slat, covered);
    float fog = 1.0;
    if (u_FogParams.x > 0.5 && u_FogParams.x < 1.5)
        fog = clamp((u_FogParams.z - v_ViewDepth) / max(u_FogParams.z - u_FogParams.y, 0.0001), 0.0, 1.0);
    else if (u_FogParams.x > 1.5)
        fog = exp(-u_FogParams.w * v_ViewDepth);
    o_Color = vec4(mix(u_FogColor.rgb, c, fog), 1.0);
}
)";
} // namespace

void EffectShaders::Register()
{
    // The flag lasts for the whole run, so later calls return without registering again.
    static bool done = false;
    if (done)
        return;
    done = true;
    Runtime::ShaderDescription d;
    d.name = BillboardFade;
    d.vertex = VERTEX;
    d.fragment = FRAGMENT;
    d.defaults = {{"_Color", Runtime::Vector4(1, 1, 1, 1)},
                  {"_ShutterColor", Runtime::Vector4(0.16f, 0.17f, 0.2f, 1)},
                  {"_MainTex_ST", Runtime::Vector4(1, 1, 0, 0)}};
    Runtime::Shader::Register(std::make_shared<Runtime::Shader>(std::move(d)));
}
