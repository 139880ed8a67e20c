/*
 * Stores property values by integer id and falls back to the shader where the material has none of
 * its own. The overloads taking a name turn it into an id through ShaderProperty and call the id
 * versions. Floats and colours share the vector slot of a property, while textures use a separate
 * slot with a packed scale and offset.
 */
#include "runtime/render/Material.h"

#include "runtime/render/ShaderProperty.h"

namespace Runtime
{

using detail::PropertyKind;

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name))
{
    // A null shader, such as a failed lookup by name, becomes "Standard"; the material still keeps
    // the name that was asked for.
    if (!_shader)
        _shader = Shader::Find("Standard");
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName), std::string(shaderName))
{
}

int Material::MainColorID()
{
    // The static keeps the id after the first call, so the name is looked up just once.
    static const int id = ShaderProperty::ToID("_Color");
    return id;
}

int Material::MainTexID()
{
    static const int id = ShaderProperty::ToID("_MainTex");
    return id;
}

void Material::SetShader(std::shared_ptr<Shader> shader)
{
    // Null is ignored and the current shader stays. The property values are not touched by a
    // switch.
    if (shader)
        _shader = std::move(shader);
}

int Material::RenderQueue() const
{
    if (_renderQueue >= 0)
        return _renderQueue;
    return _shader ? _shader->RenderQueue() : RenderQueue::Geometry;
}

void Material::SetFloat(int id, float value)
{
    // A float lives in x with the other parts zeroed, so GetFloat on a colour property reads its
    // red.
    _properties.Get(id, PropertyKind::Float).vector = {value, 0, 0, 0};
}
void Material::SetFloat(std::string_view name, float value)
{
    SetFloat(ShaderProperty::ToID(name), value);
}
float Material::GetFloat(int id) const
{
    return GetVector(id).x;
}
float Material::GetFloat(std::string_view name) const
{
    return GetFloat(ShaderProperty::ToID(name));
}

void Material::SetVector(int id, Vector4 value)
{
    _properties.Get(id, PropertyKind::Vector).vector = value;
}
void Material::SetVector(std::string_view name, Vector4 value)
{
    SetVector(ShaderProperty::ToID(name), value);
}
Vector4 Material::GetVector(int id) const
{
    // The material's own value comes first, then the shader's default, then zero. The kind of the
    // stored entry is not checked.
    if (const auto* value = _properties.Find(id))
        return value->vector;
    if (_shader)
    {
        if (const Vector4* fallback = _shader->DefaultValue(id))
            return *fallback;
    }
    return Vector4::Zero();
}
Vector4 Material::GetVector(std::string_view name) const
{
    return GetVector(ShaderProperty::ToID(name));
}

void Material::SetColor(int id, Color value)
{
    // The channels are copied as they are, r, g, b, a to x, y, z, w, with no colour-space
    // conversion.
    SetVector(id, Vector4(value.r, value.g, value.b, value.a));
}
void Material::SetColor(std::string_view name, Color value)
{
    SetColor(ShaderProperty::ToID(name), value);
}
Color Material::GetColor(int id) const
{
    const Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}
Color Material::GetColor(std::string_view name) const
{
    return GetColor(ShaderProperty::ToID(name));
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture)
{
    _properties.Get(id, PropertyKind::Texture).texture = std::move(texture);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    SetTexture(ShaderProperty::ToID(name), std::move(texture));
}
std::shared_ptr<Texture> Material::GetTexture(int id) const
{
    const auto* value = _properties.Find(id);
    // Unlike GetVector, this does not ask the shader for a default: a texture never set reads
    // null.
    return value ? value->texture : nullptr;
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    return GetTexture(ShaderProperty::ToID(name));
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset)
{
    // scaleOffset packs the scale in x and y and the offset in z and w, so setting one leaves the
    // other as it was.
    auto& value = _properties.Get(ShaderProperty::ToID(name), PropertyKind::Texture);
    value.scaleOffset.z = offset.x;
    value.scaleOffset.w = offset.y;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale)
{
    auto& value = _properties.Get(ShaderProperty::ToID(name), PropertyKind::Texture);
    value.scaleOffset.x = scale.x;
    value.scaleOffset.y = scale.y;
}
Vector2 Material::GetTextureOffset(std::string_view name) const
{
    const auto* value = _properties.Find(ShaderProperty::ToID(name));
    return value ? Vector2{value->scaleOffset.z, value->scaleOffset.w} : Vector2{0, 0};
}
Vector2 Material::GetTextureScale(std::string_view name) const
{
    const auto* value = _properties.Find(ShaderProperty::ToID(name));
    // Without an entry the scale reads 1 and the offset 0, which leaves texture coordinates
    // unchanged.
    return value ? Vector2{value->scaleOffset.x, value->scaleOffset.y} : Vector2{1, 1};
}
bool Material::HasProperty(std::string_view name) const
{
    const int id = ShaderProperty::ToID(name);
    // A value set on the material counts even if the current shader has no use for it.
    if (_properties.Find(id))
        return true;
    if (_shader && _shader->DefaultValue(id))
        return true;
    if (_shader)
    {
        // Finds properties the shader uses but gives no default value for.
        for (const auto& uniform : _shader->PropertyUniforms())
        {
            if (uniform.propertyId == id)
                return true;
        }
    }
    return false;
}

} // namespace Runtime
