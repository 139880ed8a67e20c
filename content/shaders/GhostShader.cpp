/*
 * Registers a surface shader whose fragment code scales the alpha of the lit, fogged colour by the
 * distance to the player's car, and gives its uniforms their default values.
 */
#include "content/shaders/GhostShader.h"

#include "runtime/render/Shader.h"

#include <memory>

namespace
{
// With the defaults the alpha factor is 0.25 up to 2 units away and 1 from 20 on; at 11 smoothstep
// gives 0.5, so it is 0.625.
constexpr const char* FRAGMENT = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MONTARO_PlayerCarPosition;
uniform float _NearAlpha;
uniform float _FadeStart;
uniform float _FadeEnd;
void main()
{
    vec4 albedo = _Color * texture(_MainTex, v_UV) * v_Color;
    float d = distance(v_WorldPos, _MONTARO_PlayerCarPosition.xyz);
    float fade = mix(_NearAlpha, 1.0, smoothstep(_FadeStart, _FadeEnd, d));
    o_Color = vec4(ApplyFog(albedo.rgb * Lighting(v_Normal)), albedo.a * fade);
}
)";
} // namespace

void GhostShader::Register()
{
    // Every ghost car built calls this, so later calls must do nothing.
    static bool done = false;
    if (done)
        return;
    done = true;
    Runtime::ShaderDescription d = Runtime::Shader::Surface(Name, FRAGMENT);
    d.defaults.insert(d.defaults.end(), {{"_Color", Runtime::Vector4(1, 1, 1, 0.6f)},
                                         {"_NearAlpha", Runtime::Vector4(0.25f, 0, 0, 0)},
                                         {"_FadeStart", Runtime::Vector4(2, 0, 0, 0)},
                                         {"_FadeEnd", Runtime::Vector4(20, 0, 0, 0)}});
    Runtime::Shader::Register(std::make_shared<Runtime::Shader>(std::move(d)));
}
