#pragma once

#include "runtime/math/Matrix4x4.h"
#include "runtime/render/detail/DrawCollector.h"

#include <cstdint>

namespace Runtime
{
class Camera;
class Light;
} // namespace Runtime

namespace Runtime::detail
{

// One depth map of the opaque scene seen along a directional light, fitted to a box around the part
// of the camera's view within the light's shadow distance. Filtered depth comparison gives soft edges.
class ShadowMap
{
public:
    static constexpr int SIZE = 2048;

    ~ShadowMap();

    // Draws the casters; false (and nothing bound) when it cannot. Leaves framebuffer 0 bound.
    bool Render(const Camera& camera, const Light& light, int& drawCalls);
    uint32_t DepthTexture() const { return _depth; }
    // World position to shadow-map texture coordinates and depth, all 0..1.
    const Matrix4x4& WorldToShadow() const { return _worldToShadow; }

private:
    bool Create();

    uint32_t _framebuffer = 0;
    uint32_t _depth = 0;
    uint32_t _generation = 0;
    Matrix4x4 _worldToShadow = Matrix4x4::Identity();
    DrawCollector _casters;
};

} // namespace Runtime::detail
