#pragma once

#include "runtime/render/detail/DrawCollector.h"
#include "runtime/render/detail/ShadowMap.h"

#include <cstdint>

namespace Runtime
{
class Camera;
class RenderTexture;
class Shader;
class Material;
} // namespace Runtime

namespace Runtime::detail
{

struct RenderStats
{
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int culled = 0;
};

// Draws one camera's view: collects the renderers it sees, sorts them (opaque by state then front to
// back, transparent back to front), and issues GL calls with as few state changes as it can. Its
// buffers are kept between passes. One per engine.
class SceneRenderer
{
public:
    // The current engine's; with no engine, a logged error and std::logic_error.
    static SceneRenderer& Get();

    void RenderCamera(Camera& camera);
    RenderStats& Stats() { return _stats; }

private:
    struct CameraState
    {
        Matrix4x4 view;
        Matrix4x4 projection;
        Vector3 position;
        RenderTexture* target = nullptr;
        int width = 0;
        int height = 0;
        uint64_t stamp = 0;
    };

    void Clear(const Camera& camera);
    void Draw(const DrawItem& item, const CameraState& state);
    void UploadCameraUniforms(Shader& shader, const CameraState& state);
    void UploadMaterial(Shader& shader, const Material& material, const CameraState& state);
    void ApplyRenderState(const Shader& shader);

    DrawCollector _collector;
    ShadowMap _shadow;
    bool _shadowActive = false;
    float _shadowStrength = 0.0f;
    float _shadowBias = 0.0f;
    std::vector<DrawItem*> _order;
    RenderStats _stats;
    uint64_t _stamp = 0;

    const Shader* _lastShader = nullptr;
    const Material* _lastMaterial = nullptr;
    Mesh* _lastMesh = nullptr;
    int _blend = -1;
    int _zWrite = -1;
    int _cull = -1;
};

} // namespace Runtime::detail
