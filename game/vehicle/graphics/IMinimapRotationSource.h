#pragma once

// What turns the minimap: the car's heading in degrees.
class IMinimapRotationSource
{
public:
    virtual ~IMinimapRotationSource() = default;
    virtual float MinimapRotation() const = 0;
};
