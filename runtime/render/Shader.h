#pragma once

#include "runtime/math/Color.h"
#include "runtime/math/Vector4.h"
#include "runtime/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Runtime
{

enum class BlendMode
{
    Opaque,
    // Straight alpha: src × a + dst × (1 − a).
    AlphaBlend,
    Additive,
    // dst × src: darkens (blob shadows).
    Multiply,
};

enum class CullMode
{
    Back,
    Front,
    Off,
};

// Render queues: opaque draws first (front to back), then alpha-tested, then transparent
// (back to front), then overlays.
struct RenderQueue
{
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    // Queues from here up blend: drawn back to front after every opaque one, and never cast shadows.
    // Half way between the alpha-tested and the transparent queues, so either side has room.
    static constexpr int FirstBlended = 2500;

    static constexpr bool IsOpaque(int queue) { return queue < FirstBlended; }
};

// What a shader is made of. Stage bodies are GLSL kept inside the ES 3.0 subset and written without
// a #version line: the preamble adds "#version 330 core" on desktop or "#version 300 es" with
// precision statements for GLES, plus MONTARO_GLES when that is the target.
struct ShaderDescription
{
    std::string name;
    std::string vertex;
    std::string fragment;
    int renderQueue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    CullMode cull = CullMode::Back;
    // Values a material reads for properties it does not set (and no global sets either);
    // unlisted vectors read zero and unlisted textures white.
    std::vector<std::pair<std::string, Vector4>> defaults;
};

// A GPU program and its fixed render state. Built-in shaders ("Standard", "Unlit", "Transparent",
// "Particles/Additive", "Particles/Alpha Blended", "Sprite", "Blob Shadow", "Reflective") are found
// by name; games register their own with Register (Surface gives them the built-in stages). The program is
// compiled at its first draw; without a graphics context a shader is just its description.
//
// Uniforms named u_... are set by the renderer (matrices, camera, light, fog, time); every other
// uniform is a property: read from the material, then the global table, then the defaults.
class Shader
{
public:
    explicit Shader(ShaderDescription description);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // A registered shader, or null (logged once per name).
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::shared_ptr<Shader> shader);

    // A lit surface on the built-in stages: the fragment body reads v_WorldPos, v_Normal, v_UV and
    // v_Color, calls Lighting(normal) and ApplyFog(colour), and writes o_Color. Transparent, alpha
    // blended, back faces culled, "_MainTex_ST" defaulted; the caller may change any of it.
    static ShaderDescription Surface(std::string name, std::string_view fragmentBody);

    const std::string& Name() const { return _description.name; }
    const ShaderDescription& Description() const { return _description; }
    int RenderQueue() const { return _description.renderQueue; }
    BlendMode Blend() const { return _description.blend; }
    bool ZWrite() const { return _description.zWrite; }
    CullMode Cull() const { return _description.cull; }
    const Vector4* DefaultValue(int propertyId) const;

    // The full source of one stage as compiled for the desktop (es = false) or GLES target.
    static std::string ComposeSource(std::string_view body, bool fragment, bool es);

    // Global properties, seen by every material that does not set its own value.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static void ClearGlobals();

    // For the renderer -------------------------------------------------------------------------------

    enum class Builtin
    {
        ObjectToWorld,
        ObjectToWorldNormal,
        WorldToView,
        Projection,
        CameraPosition,
        LightDirection,
        LightColor,
        AmbientColor,
        FogColor,
        FogParams,
        Time,
        ScreenParams,
        ShadowMatrix,
        ShadowParams,
        ShadowMap,
        Count
    };

    // Texture unit the renderer keeps for the shadow map; property samplers use the units below it.
    static constexpr int SHADOW_MAP_UNIT = 15;

    struct PropertyUniform
    {
        int propertyId = -1;
        // For "<name>_ST": the texture property whose scale and offset it reads, else -1.
        int scaleOffsetOf = -1;
        // For "<name>_TexelSize": the texture property whose size it reads as (1/w, 1/h, w, h), zero
        // while no texture is bound, else -1.
        int texelSizeOf = -1;
        int location = -1;
        // GL type (float, vec2..4, sampler2D).
        uint32_t type = 0;
        int textureUnit = -1;
    };

    // Compiles on first call; false (logged once) when compiling or linking failed.
    bool Use();
    int BuiltinLocation(Builtin builtin) const { return _builtins[static_cast<int>(builtin)]; }
    const std::vector<PropertyUniform>& PropertyUniforms() const { return _properties; }
    // The renderer uploads per-camera uniforms once per program and camera pass.
    uint64_t& CameraStamp() { return _cameraStamp; }
    bool CompileFailed() const { return _failed; }
    // Compile error text, for tests and the log.
    const std::string& Error() const { return _error; }

private:
    bool Compile();
    void Reflect();

    ShaderDescription _description;
    std::vector<std::pair<int, Vector4>> _defaults;
    uint32_t _program = 0;
    uint32_t _generation = 0;
    bool _failed = false;
    std::string _error;
    int _builtins[static_cast<int>(Builtin::Count)] = {};
    std::vector<PropertyUniform> _properties;
    uint64_t _cameraStamp = 0;
};

} // namespace Runtime
