#pragma once

#include "runtime/math/Color.h"
#include "runtime/math/Vector2.h"
#include "runtime/math/Vector4.h"
#include "runtime/render/Shader.h"
#include "runtime/render/Texture.h"
#include "runtime/render/detail/PropertyTable.h"

#include <memory>
#include <string>
#include <string_view>

namespace Runtime
{

// A shader plus named property values ("_Color", "_MainTex", "_TintColor", ...). Shared between
// renderers by shared_ptr; copy one (std::make_shared<Material>(*other)) to give an object its own.
// Properties the shader does not use are kept, so switching to a shader that uses them works.
class Material
{
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A material on the named built-in or registered shader ("Standard" when that name is unknown).
    explicit Material(std::string_view shaderName);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    // The shader's queue unless overridden (-1 = the shader's).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value);
    // A value never set reads the shader's default for it, else zero.
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color GetMainColor() const { return GetColor(MainColorID()); }
    void SetMainColor(Color color) { SetColor(MainColorID(), color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTexID()); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexID(), std::move(texture)); }

    static int MainColorID();
    static int MainTexID();

    const detail::PropertyTable& Properties() const { return _properties; }

private:
    std::shared_ptr<Shader> _shader;
    std::string _name;
    int _renderQueue = -1;
    detail::PropertyTable _properties;
};

} // namespace Runtime
