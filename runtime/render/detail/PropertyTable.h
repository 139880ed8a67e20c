#pragma once

#include "runtime/math/Vector4.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <vector>

namespace Runtime::detail
{

enum class PropertyKind
{
    Float,
    Vector,
    Texture,
};

struct PropertyValue
{
    int id = -1;
    PropertyKind kind = PropertyKind::Float;
    // Floats use x; colours are stored as (r, g, b, a).
    Vector4 vector;
    std::shared_ptr<Texture> texture;
    // Texture scale (x, y) and offset (z, w), read by shaders as "<name>_ST".
    Vector4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

// Values by property id. Few entries per material, so a flat vector searched in order beats a map.
class PropertyTable
{
public:
    const PropertyValue* Find(int id) const
    {
        for (const PropertyValue& value : _values)
        {
            if (value.id == id)
                return &value;
        }
        return nullptr;
    }
    PropertyValue& Get(int id, PropertyKind kind)
    {
        for (PropertyValue& value : _values)
        {
            if (value.id == id)
            {
                value.kind = kind;
                return value;
            }
        }
        PropertyValue& added = _values.emplace_back();
        added.id = id;
        added.kind = kind;
        return added;
    }
    const std::vector<PropertyValue>& Values() const { return _values; }
    void Clear() { _values.clear(); }

private:
    std::vector<PropertyValue> _values;
};

} // namespace Runtime::detail
