/*
 * Compiles GLSL descriptions into GL programs on demand and keeps two process-wide stores, the
 * registry searched by Find and the table of global properties. Use is the gate before drawing: it
 * drops a program left from an earlier graphics context, compiles if needed, remembers failure and
 * binds. Compile builds both stages, links, then has Reflect list the uniforms, so locations and
 * texture units are valid only after a successful Use. Property names become integer ids through
 * ShaderProperty, and the defaults, the globals and the reflected uniforms meet on those ids.
 */
#include "runtime/render/Shader.h"

#include "runtime/core/Log.h"
#include "runtime/render/ShaderProperty.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GlobalProperties.h"
#include "runtime/render/detail/GraphicsContext.h"

#include <algorithm>
#include <unordered_set>

namespace Runtime
{

namespace detail
{
// Function-local statics here and in Registry are built on first call, so code running during
// static initialisation can already use them.
PropertyTable& GlobalProperties()
{
    static PropertyTable table;
    return table;
}
} // namespace detail

namespace
{
// Holds strong references: a registered shader lives until another of the same name replaces it,
// even when nobody else uses it.
std::vector<std::shared_ptr<Shader>>& Registry()
{
    static std::vector<std::shared_ptr<Shader>> shaders;
    return shaders;
}

// Indexed by Shader::Builtin, so the order must match the enum. The assert below catches a missing
// entry but not two swapped ones.
constexpr const char* BUILTIN_NAMES[] = {
    "u_ObjectToWorld",  "u_ObjectToWorldNormal", "u_WorldToView",  "u_Projection",   "u_CameraPosition",
    "u_LightDirection", "u_LightColor",          "u_AmbientColor", "u_FogColor",     "u_FogParams",
    "u_Time",           "u_ScreenParams",        "u_ShadowMatrix", "u_ShadowParams", "u_ShadowMap",
};
static_assert(std::size(BUILTIN_NAMES) == static_cast<size_t>(Shader::Builtin::Count));

// Returns 0 on failure, with the stage name and driver log in error; the failed shader object is
// deleted here. On success the caller owns the returned name.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        // Zero-filled and passed one byte short, so the text ends in a zero even if the driver
        // writes nothing.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

Shader::Shader(ShaderDescription description) : _description(std::move(description))
{
    // Names are turned into ids once here, so later lookups compare integers.
    for (const auto& [name, value] : _description.defaults)
        _defaults.emplace_back(ShaderProperty::ToID(name), value);
    // 0 is a valid uniform location, so "not present" has to be -1 even before the first compile.
    std::fill(std::begin(_builtins), std::end(_builtins), -1);
}

Shader::~Shader()
{
    // A program name means something only in the context that made it; under a newer one the same
    // number could belong to another program.
    if (_program && detail::GraphicsContext::IsCurrent(_generation))
        glDeleteProgram(_program);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    // Done on each lookup, so callers need no setup step before asking for a built-in shader.
    detail::RegisterBuiltinShaders();
    for (const auto& shader : Registry())
    {
        if (shader->Name() == name)
            return shader;
    }
    static std::unordered_set<std::string> reported;
    // emplace reports true only on the first insertion, which limits the warning to one per name.
    if (reported.emplace(name).second)
        Log::Warning("Shader: no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

// Null is ignored. A shader with a known name takes the old one's slot, but whoever still holds
// the old pointer keeps the old shader.
void Shader::Register(std::shared_ptr<Shader> shader)
{
    if (!shader)
        return;
    auto& shaders = Registry();
    auto same = std::find_if(shaders.begin(), shaders.end(),
                             [&](const auto& existing) { return existing->Name() == shader->Name(); });
    if (same != shaders.end())
        *same = std::move(shader);
    else
        shaders.push_back(std::move(shader));
}

// The pointer leads into _defaults, which is filled only by the constructor, so it stays valid as
// long as the shader. If a name is listed twice the first entry wins.
const Vector4* Shader::DefaultValue(int propertyId) const
{
    for (const auto& [id, value] : _defaults)
    {
        if (id == propertyId)
            return &value;
    }
    return nullptr;
}

std::string Shader::ComposeSource(std::string_view body, bool fragment, bool es)
{
    // GLSL wants #version before anything else, hence the body comes last. ES fragment shaders
    // have no default precision for float or sampler2DShadow, so both are stated.
    std::string source = es ? "#version 300 es\n#define MONTARO_GLES 1\nprecision highp float;\n"
                              "precision mediump sampler2D;\nprecision highp sampler2DShadow;\n"
                            : "#version 330 core\n";
    source += fragment ? "#define MONTARO_FRAGMENT 1\n" : "#define MONTARO_VERTEX 1\n";
    source += body;
    return source;
}

// Globals -------------------------------------------------------------------------------------------

void Shader::SetGlobalFloat(int id, float value)
{
    // A float sits in x of the entry's vector, which is where GetGlobalFloat reads it.
    detail::GlobalProperties().Get(id, detail::PropertyKind::Float).vector = {value, 0, 0, 0};
}
void Shader::SetGlobalFloat(std::string_view name, float value)
{
    SetGlobalFloat(ShaderProperty::ToID(name), value);
}
void Shader::SetGlobalVector(int id, Vector4 value)
{
    detail::GlobalProperties().Get(id, detail::PropertyKind::Vector).vector = value;
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value)
{
    SetGlobalVector(ShaderProperty::ToID(name), value);
}
void Shader::SetGlobalColor(int id, Color value)
{
    // Colours are stored as plain vectors, r, g, b, a in x, y, z, w, so either getter can read
    // them.
    SetGlobalVector(id, Vector4(value.r, value.g, value.b, value.a));
}
void Shader::SetGlobalColor(std::string_view name, Color value)
{
    SetGlobalColor(ShaderProperty::ToID(name), value);
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture)
{
    detail::GlobalProperties().Get(id, detail::PropertyKind::Texture).texture = std::move(texture);
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    SetGlobalTexture(ShaderProperty::ToID(name), std::move(texture));
}
float Shader::GetGlobalFloat(std::string_view name)
{
    // Asking for an unknown name still gives it an id, but the result is just 0.
    const auto* value = detail::GlobalProperties().Find(ShaderProperty::ToID(name));
    return value ? value->vector.x : 0.0f;
}
Vector4 Shader::GetGlobalVector(std::string_view name)
{
    const auto* value = detail::GlobalProperties().Find(ShaderProperty::ToID(name));
    return value ? value->vector : Vector4::Zero();
}
Color Shader::GetGlobalColor(std::string_view name)
{
    // A colour that was never set comes back as (0, 0, 0, 0), alpha included.
    const Vector4 v = GetGlobalVector(name);
    return {v.x, v.y, v.z, v.w};
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name)
{
    const auto* value = detail::GlobalProperties().Find(ShaderProperty::ToID(name));
    return value ? value->texture : nullptr;
}
void Shader::ClearGlobals()
{
    detail::GlobalProperties().Clear();
}

// Program ------------------------------------------------------------------------------------------

bool Shader::Use()
{
    if (!detail::GraphicsContext::Available())
        return false;
    if (_program && _generation != detail::GraphicsContext::Generation())
    {
        // Forgotten without glDeleteProgram, since the name belonged to the earlier context.
        _program = 0;
        _failed = false;
    }
    // _failed keeps a broken shader from being compiled and logged again at each draw.
    if (!_program && !_failed && !Compile())
    {
        _failed = true;
        Log::Error("Shader \"" + Name() + "\": " + _error);
    }
    if (_failed)
        return false;
    glUseProgram(_program);
    return true;
}

bool Shader::Compile()
{
    // Recorded before any GL object is made, so Use and the destructor can tell which context the
    // program belongs to.
    _generation = detail::GraphicsContext::Generation();
    // A new program starts without per-camera values, so the stamp of the previous one must not
    // carry over.
    _cameraStamp = 0;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, ComposeSource(_description.vertex, false, false), _error);
    if (!vs)
        return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, ComposeSource(_description.fragment, true, false), _error);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them together with the program, so
    // nothing else has to track them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        _error = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    Reflect();
    return true;
}

void Shader::Reflect()
{
    // Uniforms the program does not use get -1, a location glUniform calls silently ignore.
    for (int i = 0; i < static_cast<int>(Builtin::Count); ++i)
        _builtins[i] = glGetUniformLocation(_program, BUILTIN_NAMES[i]);
    glUseProgram(_program);
    // Sampler values stay with the program, so setting the unit once is enough. Left at the
    // default 0, this sampler could share a unit with a sampler2D, which GL refuses at draw time.
    if (const int shadow = _builtins[static_cast<int>(Builtin::ShadowMap)]; shadow >= 0)
        glUniform1i(shadow, SHADOW_MAP_UNIT);

    _properties.clear();
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(_program);
    // Counts 2D samplers only, giving units 0 to 14; further ones keep textureUnit -1.
    int unit = 0;
    for (GLint i = 0; i < count; ++i)
    {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
        std::string_view view(name);
        if (view.starts_with("u_") || view.starts_with("gl_"))
            continue;
        PropertyUniform uniform;
        uniform.propertyId = ShaderProperty::ToID(view);
        uniform.location = glGetUniformLocation(_program, name);
        uniform.type = type;
        // "_MainTex_ST" has 11 characters; dropping 3 leaves "_MainTex", whose id links the vector
        // to its texture. The length test keeps a bare "_ST" from pointing to an empty name.
        if (view.size() > 3 && view.ends_with("_ST"))
            uniform.scaleOffsetOf = ShaderProperty::ToID(view.substr(0, view.size() - 3));
        constexpr std::string_view texelSize = "_TexelSize";
        if (view.size() > texelSize.size() && view.ends_with(texelSize))
            uniform.texelSizeOf = ShaderProperty::ToID(view.substr(0, view.size() - texelSize.size()));
        if (type == GL_SAMPLER_2D && unit < SHADOW_MAP_UNIT)
        {
            uniform.textureUnit = unit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        _properties.push_back(uniform);
    }
}

} // namespace Runtime
