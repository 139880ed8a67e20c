#pragma once

namespace Runtime::UI
{
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
};
} // namespace Runtime::UI
