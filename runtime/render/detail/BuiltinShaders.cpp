/*
 * Holds the GLSL text of the built-in shaders and registers each under the name materials ask for.
 * Most fragment shaders are assembled from a shared prelude, with inputs, fog, shadow and light
 * helpers, followed by a short body with its own main. Make joins the parts and adds the render
 * state, and Shader::Surface offers the same prelude to callers with a body of their own. The
 * shadow caster stands apart with its own two stages. RegisterBuiltinShaders does its work on the
 * first call only.
 */
#include "runtime/render/Shader.h"
#include "runtime/render/detail/GlobalProperties.h"

namespace Runtime::detail
{

namespace
{
// Shared by every built-in shader: one vertex layout (position, normal, uv, colour at 0..3), the
// renderer's u_ uniforms, and the fog and light helpers. Kept inside the GLSL ES 3.0 subset.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ObjectToWorldNormal;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out float v_ViewDepth;
out vec4 v_ClipPos;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    vec4 view = u_WorldToView * world;
    v_WorldPos = world.xyz;
    v_Normal = mat3(u_ObjectToWorldNormal) * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    v_ViewDepth = -view.z;
    gl_Position = u_Projection * view;
    v_ClipPos = gl_Position;
}
)";

// Goes before every body, so its names are taken there. The fog factor is the share of surface
// colour kept: linear fog from 10 to 50 at depth 30 gives (50 - 30) / 40 = 0.5. The mode arrives
// as a float, so it is tested at half steps. Points outside the shadow map count as lit. Shadow
// dims only the directional light, never the ambient part: at strength 0.6 a fully shadowed point
// keeps 0.4 of it.
constexpr const char* FRAGMENT_COMMON = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_ViewDepth;
in vec4 v_ClipPos;
out vec4 o_Color;
uniform vec3 u_LightDirection;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientColor;
uniform vec4 u_FogColor;
// x: mode (0 none, 1 linear, 2 exponential, 3 exponential squared), y: start, z: end, w: density.
uniform vec4 u_FogParams;
float FogFactor()
{
    float d = v_ViewDepth;
    if (u_FogParams.x > 2.5)
    {
        float e = u_FogParams.w * d;
        return exp(-e * e);
    }
    if (u_FogParams.x > 1.5)
        return exp(-u_FogParams.w * d);
    if (u_FogParams.x > 0.5)
        return clamp((u_FogParams.z - d) / max(u_FogParams.z - u_FogParams.y, 0.0001), 0.0, 1.0);
    return 1.0;
}
vec3 ApplyFog(vec3 color)
{
    return mix(u_FogColor.rgb, color, FogFactor());
}
// x: 1 when a shadow map is bound, y: strength, z: depth bias.
uniform vec4 u_ShadowParams;
uniform mat4 u_ShadowMatrix;
uniform sampler2DShadow u_ShadowMap;
float ShadowFactor()
{
    if (u_ShadowParams.x < 0.5)
        return 1.0;
    vec4 p = u_ShadowMatrix * vec4(v_WorldPos, 1.0);
    vec3 c = p.xyz / p.w;
    if (c.x < 0.0 || c.y < 0.0 || c.x > 1.0 || c.y > 1.0 || c.z > 1.0)
        return 1.0;
    float lit = texture(u_ShadowMap, vec3(c.xy, c.z - u_ShadowParams.z));
    return mix(1.0 - u_ShadowParams.y, 1.0, lit);
}
vec3 Lighting(vec3 normal)
{
    float ndl = max(dot(normalize(normal), -u_LightDirection), 0.0);
    return u_AmbientColor.rgb + u_LightColor.rgb * ndl * ShadowFactor();
}
)";

// Emission is added after the lighting, so it shows in full shadow, yet fog still covers it. Fog
// leaves alpha alone. The "Standard" and "Transparent" shaders share this text and differ only in
// render state.
constexpr const char* STANDARD = R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
void main()
{
    vec4 albedo = _Color * texture(_MainTex, v_UV) * v_Color;
    vec3 lit = albedo.rgb * Lighting(v_Normal) + _EmissionColor.rgb;
    o_Color = vec4(ApplyFog(lit), albedo.a);
}
)";

// Skips Lighting, so neither lights nor shadows change the colour, but fog still applies. Edits
// here also reach "Sprite", which uses the same text.
constexpr const char* UNLIT = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main()
{
    vec4 c = _Color * texture(_MainTex, v_UV) * v_Color;
    o_Color = vec4(ApplyFog(c.rgb), c.a);
}
)";

// One text for two shaders, split by PARTICLES_ADDITIVE. The additive branch fades towards black
// instead of the fog colour, since adding fog colour would brighten what lies behind. Alpha is
// already multiplied in: alpha 0.5 at fog factor 0.5 adds a quarter of the colour.
constexpr const char* PARTICLES = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
void main()
{
    vec4 c = _TintColor * texture(_MainTex, v_UV) * v_Color;
#ifdef PARTICLES_ADDITIVE
    float f = FogFactor();
    o_Color = vec4(c.rgb * c.a * f, 1.0);
#else
    o_Color = vec4(ApplyFog(c.rgb), c.a);
#endif
}
)";

// Sprites draw exactly as unlit surfaces do.
constexpr const char* SPRITE = UNLIT;

// A soft dark disc multiplied onto the ground; _TintColor.a fades it with height.
constexpr const char* BLOB_SHADOW = R"(
uniform vec4 _TintColor;
uniform vec4 _ShadowColor;
uniform sampler2D _MainTex;
void main()
{
    vec4 t = texture(_MainTex, v_UV);
    float disc = 1.0 - smoothstep(0.25, 0.5, length(v_UV - vec2(0.5)));
    float s = clamp(disc * t.a * _TintColor.a, 0.0, 1.0);
    vec3 shade = mix(vec3(1.0), _ShadowColor.rgb * _TintColor.rgb * t.rgb, s);
    o_Color = vec4(mix(vec3(1.0), shade, FogFactor()), 1.0);
}
)";

// Standard plus the planar reflection published as a global texture, sampled in screen space. The
// mirror camera looks up from below with the world's up, so its picture is this view flipped
// vertically. Without a published reflection (below the best quality) it draws as Standard.
constexpr const char* REFLECTIVE = R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
uniform sampler2D _MONTARO_ReflectionTexture;
uniform vec4 _MONTARO_ReflectionTexture_TexelSize;
uniform float _ReflectionStrength;
void main()
{
    vec4 albedo = _Color * texture(_MainTex, v_UV) * v_Color;
    vec2 screen = v_ClipPos.xy / v_ClipPos.w * 0.5 + 0.5;
    vec3 reflection = texture(_MONTARO_ReflectionTexture, vec2(screen.x, 1.0 - screen.y)).rgb;
    vec3 lit = albedo.rgb * Lighting(v_Normal) + _EmissionColor.rgb;
    float strength = _MONTARO_ReflectionTexture_TexelSize.z > 0.5 ? _ReflectionStrength : 0.0;
    lit = mix(lit, reflection, strength);
    o_Color = vec4(ApplyFog(lit), albedo.a);
}
)";

// Needs only positions, and keeps the matrix uniform names used in VERTEX.
constexpr const char* SHADOW_CASTER_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
void main()
{
    gl_Position = u_Projection * u_WorldToView * u_ObjectToWorld * vec4(a_Position, 1.0);
}
)";

// Reads no texture or alpha, so a mesh covers its full outline here even where its texture is
// transparent.
constexpr const char* SHADOW_CASTER_FRAGMENT = R"(
out vec4 o_Color;
void main()
{
    o_Color = vec4(1.0);
}
)";

// Blob shadows darken the ground just before the other transparent draws, so smoke and sparks
// over a shadow are not darkened by it.
constexpr int BLOB_SHADOW_QUEUE = RenderQueue::Transparent - 10;

// Builds a shader on the shared vertex stage. `body` must define main and write o_Color, and
// `defaults` should name the body's own uniforms, as only _MainTex_ST is added here.
std::shared_ptr<Shader> Make(std::string name, const char* body, int queue, BlendMode blend, bool zWrite,
                             CullMode cull, std::vector<std::pair<std::string, Vector4>> defaults,
                             const char* defines = "")
{
    ShaderDescription d;
    d.name = std::move(name);
    d.vertex = VERTEX;
    // The defines come first so that an #ifdef further down sees them.
    d.fragment = std::string(defines) + FRAGMENT_COMMON + body;
    d.renderQueue = queue;
    d.blend = blend;
    d.zWrite = zWrite;
    d.cull = cull;
    d.defaults = std::move(defaults);
    // Scale 1 and offset 0 leave the UVs unchanged. An unset uniform is zero, which would collapse
    // every UV to one point. With (2, 2, 0.5, 0), a u of 0.25 becomes 0.25 * 2 + 0.5 = 1.
    d.defaults.emplace_back("_MainTex_ST", Vector4(1, 1, 0, 0));
    return std::make_shared<Shader>(std::move(d));
}
} // namespace

} // namespace Runtime::detail

namespace Runtime
{
// Returns a description without registering it, so the caller can still change the state or add
// defaults for the uniforms its body declares. The body follows the same rules as one given to
// Make.
ShaderDescription Shader::Surface(std::string name, std::string_view fragmentBody)
{
    ShaderDescription d;
    d.name = std::move(name);
    d.vertex = detail::VERTEX;
    d.fragment = std::string(detail::FRAGMENT_COMMON) + std::string(fragmentBody);
    // Set up for blended surfaces: they draw in the transparent queue and write no depth, so they
    // do not hide what is drawn behind them later.
    d.renderQueue = RenderQueue::Transparent;
    d.blend = BlendMode::AlphaBlend;
    d.zWrite = false;
    d.cull = CullMode::Back;
    d.defaults.emplace_back("_MainTex_ST", Vector4(1, 1, 0, 0));
    return d;
}
} // namespace Runtime

namespace Runtime::detail
{

void RegisterBuiltinShaders()
{
    // Kept for the life of the process, so later calls return before building anything.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Neutral values: white leaves a product unchanged, and black adds no emission. The shaders
    // read only the rgb of _EmissionColor, so its alpha of 1 has no effect.
    const Vector4 white(1, 1, 1, 1);
    const Vector4 black(0, 0, 0, 1);
    // Filled in by hand because Make would force the shared vertex stage and prelude on it. With
    // culling off, both sides of a surface are drawn, so open or single-sided meshes cast from
    // either direction.
    ShaderDescription caster;
    caster.name = "Hidden/ShadowCaster";
    caster.vertex = SHADOW_CASTER_VERTEX;
    caster.fragment = SHADOW_CASTER_FRAGMENT;
    caster.cull = CullMode::Off;
    Shader::Register(std::make_shared<Shader>(std::move(caster)));
    Shader::Register(Make("Standard", STANDARD, RenderQueue::Geometry, BlendMode::Opaque, true,
                          CullMode::Back, {{"_Color", white}, {"_EmissionColor", black}}));
    Shader::Register(Make("Unlit", UNLIT, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back,
                          {{"_Color", white}}));
    // Same source as "Standard", but blended, drawn later and without depth writes.
    Shader::Register(Make("Transparent", STANDARD, RenderQueue::Transparent, BlendMode::AlphaBlend, false,
                          CullMode::Back, {{"_Color", white}, {"_EmissionColor", black}}));
    // The define selects the additive branch and must end in a newline, or the prelude's first
    // line would join the directive.
    Shader::Register(Make("Particles/Additive", PARTICLES, RenderQueue::Transparent, BlendMode::Additive,
                          false, CullMode::Off, {{"_TintColor", white}}, "#define PARTICLES_ADDITIVE 1\n"));
    // TrailRenderer asks for this shader by name for its default material, so the two strings must
    // stay equal.
    Shader::Register(Make("Particles/Alpha Blended", PARTICLES, RenderQueue::Transparent,
                          BlendMode::AlphaBlend, false, CullMode::Off, {{"_TintColor", white}}));
    // Culling is off so that a sprite mirrored by a negative scale, which reverses its winding,
    // still shows.
    Shader::Register(Make("Sprite", SPRITE, RenderQueue::Transparent, BlendMode::AlphaBlend, false,
                          CullMode::Off, {{"_Color", white}}));
    // Under multiply blending an output of 1 leaves the ground as it is, which is what the shader
    // gives outside the disc and in full fog. With a white texture and no fog, the centre
    // multiplies the ground by 0.25; at a tint alpha of 0.5 it is halfway to white, 0.625.
    Shader::Register(Make("Blob Shadow", BLOB_SHADOW, BLOB_SHADOW_QUEUE, BlendMode::Multiply, false,
                          CullMode::Off,
                          {{"_TintColor", white}, {"_ShadowColor", Vector4(0.25f, 0.25f, 0.25f, 1)}}));
    // The shader declares _ReflectionStrength as a float while defaults are Vector4, so the value
    // sits in x. At 0.3 the result is 70% lit surface and 30% reflection.
    Shader::Register(Make(
        "Reflective", REFLECTIVE, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back,
        {{"_Color", white}, {"_EmissionColor", black}, {"_ReflectionStrength", Vector4(0.3f, 0, 0, 0)}}));
}

} // namespace Runtime::detail
