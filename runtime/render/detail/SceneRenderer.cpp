/*
 * Turns a camera and the registered renderers into GL draw calls. RenderCamera runs a pass in a
 * fixed order: shadow map, target framebuffer, viewport and clear, then culling, collecting,
 * sorting and one Draw per item. Draw sets up shader, render state, material, matrices and mesh,
 * skipping binds and uploads that the previous item already made. The cached shader, material,
 * mesh and state members behind this hold for one pass and are reset before its first draw. Camera
 * and light uniforms reach a shader once a pass, tracked by a stamp.
 */
#include "runtime/render/detail/SceneRenderer.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Shader.h"
#include "runtime/render/Texture2D.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GlobalProperties.h"
#include "runtime/render/detail/GraphicsContext.h"
#include "runtime/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace Runtime::detail
{

namespace
{
// A point p is on the inner side when Dot(n, p) + d >= 0.
struct Plane
{
    Vector3 n;
    float d;
};

// The six clip planes of a view-projection matrix (GL clip space), normalised.
void ExtractPlanes(const Matrix4x4& m, Plane (&planes)[6])
{
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    // A clip-space point is inside when -w <= x, y, z <= w. For the left side that is w + x >= 0,
    // and w and x are the dot products of rows 3 and 0 with the point, hence r3 + r0. The order is
    // left, right, bottom, top, near, far.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
    {
        const Vector3 n{raw[i].x, raw[i].y, raw[i].z};
        const float length = n.Magnitude();
        // Dividing by the length makes plane distances comparable with box sizes in Visible. A
        // plane without a normal becomes one that rejects nothing, since 0 + 1 is not below 0.
        planes[i] = length > 0.0f ? Plane{n / length, raw[i].w / length} : Plane{Vector3::Zero(), 1.0f};
    }
}

// Conservative test: a box is rejected only when it lies wholly behind one plane, so a box near a
// frustum corner may pass although it is out of view.
bool Visible(const Bounds& bounds, const Plane (&planes)[6])
{
    for (const Plane& p : planes)
    {
        // r is how far the box reaches along the plane normal. With normal (1, 0, 0) and extents.x
        // = 2, a centre 3 behind the plane gives -3 < -2 and is culled, while one 1 behind still
        // sticks through and is kept.
        const float r = bounds.extents.x * std::abs(p.n.x) + bounds.extents.y * std::abs(p.n.y) +
                        bounds.extents.z * std::abs(p.n.z);
        if (Vector3::Dot(p.n, bounds.center) + p.d < -r)
            return false;
    }
    return true;
}

// Ranks lights by strongest colour channel times intensity: (1, 0.5, 0.2) at intensity 2 scores 2.
// Starting from -1 lets a black light that scores 0 still be chosen, and the strict comparison
// gives ties to the light enabled first. Null means that no active light qualified.
const Light* BrightestLight()
{
    const Light* best = nullptr;
    float bestValue = -1.0f;
    for (const Light* light : RenderRegistry::Get().lights)
    {
        const float value = light->GetColor().MaxColorComponent() * light->Intensity();
        if (light->IsActiveAndEnabled() && value > bestValue)
        {
            best = light;
            bestValue = value;
        }
    }
    return best;
}

void SetVector(int location, Vector4 v)
{
    // A negative location means the shader has no such uniform, so callers can pass a lookup
    // result straight in.
    if (location >= 0)
        glUniform4f(location, v.x, v.y, v.z, v.w);
}

void SetMatrix(int location, const Matrix4x4& m)
{
    if (location >= 0)
        glUniformMatrix4fv(location, 1, GL_FALSE, m.Data());
}
} // namespace

SceneRenderer& SceneRenderer::Get()
{
    return Engine::CurrentState<SceneRenderer>();
}

void SceneRenderer::RenderCamera(Camera& camera)
{
    if (!GraphicsContext::Available())
        return;
    CameraState state;
    state.target = camera.TargetTexture().get();
    state.width = camera.PixelWidth();
    state.height = camera.PixelHeight();
    // An empty target ends the pass before it is counted, and also keeps the reciprocals in
    // ScreenParams finite.
    if (state.width <= 0 || state.height <= 0)
        return;
    // Shadow maps only at the best quality level, from the light that lights the scene.
    const Light* light = BrightestLight();
    // The shadow pass has to come before the target is bound, because it changes the viewport and
    // leaves framebuffer 0 bound. The && chain renders it only when every condition holds, so
    // _shadowActive also implies that light is not null.
    _shadowActive = camera.RenderShadows() && light && light->Shadows() != LightShadows::None &&
                    QualitySettings::EffectiveLevel() == QualitySettings::LevelCount() - 1 &&
                    _shadow.Render(camera, *light, _stats.drawCalls);
    if (_shadowActive)
    {
        _shadowStrength = light->ShadowStrength();
        _shadowBias = light->ShadowBias();
    }
    if (state.target)
    {
        if (!state.target->BindFramebuffer())
            return;
    }
    else
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    state.view = camera.WorldToCameraMatrix();
    state.projection = camera.ProjectionMatrix();
    state.position = camera.GetTransform().Position();
    // Each pass gets a new stamp, so a shader last used in pass 6 no longer matches in pass 7 and
    // has its camera uniforms uploaded again.
    state.stamp = ++_stamp;
    ++_stats.cameras;

    const ViewportRect rect = camera.Rect();
    // The camera's rect is a fraction of the target: x = 0.5 and width = 0.5 on a 1280 pixel wide
    // target give x = 640 and w = 640.
    const int x = static_cast<int>(std::lround(rect.x * static_cast<float>(state.width)));
    const int y = static_cast<int>(std::lround(rect.y * static_cast<float>(state.height)));
    const int w = static_cast<int>(std::lround(rect.width * static_cast<float>(state.width)));
    const int h = static_cast<int>(std::lround(rect.height * static_cast<float>(state.height)));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering part
    // of the target would wipe what other cameras drew beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Clear(camera);

    // Collect what this camera sees.
    Plane planes[6];
    // Projection times view maps straight from world space, so the planes come out in world space
    // and can be tested against WorldBounds directly.
    ExtractPlanes(state.projection * state.view, planes);
    _collector.Begin(state.position);
    const LayerMask mask = camera.CullingMask();
    for (Renderer* renderer : RenderRegistry::Get().renderers)
    {
        // Renderers that are disabled or on a masked layer are skipped before the bounds test and
        // do not count as culled.
        if (!renderer->IsActiveAndEnabled() || !mask.Contains(renderer->GetGameObject().Layer()))
            continue;
        if (!Visible(renderer->WorldBounds(), planes))
        {
            ++_stats.culled;
            continue;
        }
        renderer->CollectDraws(_collector, camera);
    }

    // Opaque queues: by queue, then shader and material (fewer switches), then front to back.
    // Transparent ones: by queue, then sorting order, then back to front.
    _order.clear();
    // The order list points into the collector's vector, so nothing may be added to the collector
    // until the last Draw of this pass. Sorting pointers also avoids moving whole items with their
    // matrices.
    for (DrawItem& item : _collector.Items())
        _order.push_back(&item);
    std::sort(_order.begin(), _order.end(),
              [](const DrawItem* a, const DrawItem* b)
              {
                  if (a->queue != b->queue)
                      return a->queue < b->queue;
                  // Both items share a queue here, so testing one of them decides which set of
                  // rules applies to the pair.
                  if (RenderQueue::IsOpaque(a->queue))
                  {
                      const Shader* sa = a->material->GetShader().get();
                      const Shader* sb = b->material->GetShader().get();
                      // Comparing addresses gives no meaningful order; it only brings equal
                      // shaders, and below equal materials, next to each other so that Draw can
                      // skip their setup.
                      if (sa != sb)
                          return sa < sb;
                      if (a->material != b->material)
                          return a->material < b->material;
                      return a->distance < b->distance;
                  }
                  if (a->sortingOrder != b->sortingOrder)
                      return a->sortingOrder < b->sortingOrder;
                  if (a->distance != b->distance)
                      return a->distance > b->distance;
                  // std::sort is not stable, so without this tie-break transparent items at equal
                  // distance could swap places between frames and flicker.
                  return a->sequence < b->sequence;
              });

    // The shadow pass and Clear change GL state without going through these caches, so they are
    // emptied here. The value -1 stands for an unknown state and makes the first draw set
    // blending, depth writes and culling explicitly.
    _lastShader = nullptr;
    _lastMaterial = nullptr;
    _lastMesh = nullptr;
    _blend = _zWrite = _cull = -1;
    glActiveTexture(GL_TEXTURE0 + Shader::SHADOW_MAP_UNIT);
    // Binding 0 when shadows are off keeps the map of an earlier pass from staying on this unit.
    glBindTexture(GL_TEXTURE_2D, _shadowActive ? _shadow.DepthTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    for (const DrawItem* item : _order)
        Draw(*item, state);

    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    // The last item may have left depth writes off or blending on, so both go back to a neutral
    // state for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (state.target)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::Clear(const Camera& camera)
{
    GLbitfield bits = 0;
    switch (camera.ClearFlags())
    {
    // Skybox is handled like SolidColor: both clear to the background colour.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
    {
        const Color c = camera.BackgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        break;
    }
    case CameraClearFlags::Depth:
        bits = GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (bits)
    {
        // glClear respects the write masks, so a depth mask left off would leave the old depth
        // values in place.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClear(bits);
    }
}

// Touches GL only where the shader differs from the cached values, so the caches must match the
// real GL state. Code that changes blending, depth writes or culling during a pass has to go
// through here.
void SceneRenderer::ApplyRenderState(const Shader& shader)
{
    const int blend = static_cast<int>(shader.Blend());
    if (blend != _blend)
    {
        _blend = blend;
        switch (shader.Blend())
        {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. Using the colour factors for alpha as well would give
            // only 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // The source is added at full strength; its alpha does not scale it.
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // The result is source times destination, so a source value of 0.5 halves what is
            // already there and 1 leaves it unchanged.
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        }
    }
    const int zWrite = shader.ZWrite() ? 1 : 0;
    if (zWrite != _zWrite)
    {
        _zWrite = zWrite;
        glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
    }
    const int cull = static_cast<int>(shader.Cull());
    if (cull != _cull)
    {
        _cull = cull;
        if (shader.Cull() == CullMode::Off)
        {
            glDisable(GL_CULL_FACE);
        }
        else
        {
            glEnable(GL_CULL_FACE);
            glCullFace(shader.Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
}

void SceneRenderer::UploadCameraUniforms(Shader& shader, const CameraState& state)
{
    using B = Shader::Builtin;
    SetMatrix(shader.BuiltinLocation(B::WorldToView), state.view);
    SetMatrix(shader.BuiltinLocation(B::Projection), state.projection);
    if (const int at = shader.BuiltinLocation(B::CameraPosition); at >= 0)
        glUniform3f(at, state.position.x, state.position.y, state.position.z);

    // Repeats the choice made in RenderCamera, so the light and the shadow map agree as long as no
    // light changes during the pass. With no light the direction points down and the colour is
    // black.
    const Light* light = BrightestLight();
    const Vector3 direction = light ? light->GetTransform().Forward() : Vector3::Down();
    const Color lightColor = light ? light->GetColor() * light->Intensity() : Color(0, 0, 0, 0);
    if (const int at = shader.BuiltinLocation(B::LightDirection); at >= 0)
        glUniform3f(at, direction.x, direction.y, direction.z);
    SetVector(shader.BuiltinLocation(B::LightColor), Vector4(lightColor.r, lightColor.g, lightColor.b, 1.0f));
    const Color ambient = RenderSettings::AmbientLight();
    SetVector(shader.BuiltinLocation(B::AmbientColor), Vector4(ambient.r, ambient.g, ambient.b, 1.0f));

    const Color fog = RenderSettings::FogColor();
    SetVector(shader.BuiltinLocation(B::FogColor), Vector4(fog.r, fog.g, fog.b, fog.a));
    // The mode travels as a float: 0 is no fog, then 1 linear, 2 exponential and 3 exponential
    // squared. Shaders that read FogParams.x depend on these numbers.
    float mode = 0.0f;
    if (RenderSettings::Fog())
    {
        switch (RenderSettings::GetFogMode())
        {
        case FogMode::Linear:
            mode = 1.0f;
            break;
        case FogMode::Exponential:
            mode = 2.0f;
            break;
        case FogMode::ExponentialSquared:
            mode = 3.0f;
            break;
        }
    }
    SetVector(shader.BuiltinLocation(B::FogParams),
              Vector4(mode, RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                      RenderSettings::FogDensity()));
    // x is the on/off flag. When it is 0, strength and bias may be left over from an earlier pass,
    // and the shadow matrix is not uploaded at all.
    SetVector(shader.BuiltinLocation(B::ShadowParams),
              Vector4(_shadowActive ? 1.0f : 0.0f, _shadowStrength, _shadowBias, 0.0f));
    if (_shadowActive)
        SetMatrix(shader.BuiltinLocation(B::ShadowMatrix), _shadow.WorldToShadow());
    const float t = Time::Seconds();
    SetVector(shader.BuiltinLocation(B::Time), Vector4(t, std::sin(t), std::cos(t), Time::DeltaTime()));
    const float w = static_cast<float>(state.width);
    const float h = static_cast<float>(state.height);
    // Uses the size of the whole target, not of the camera's rect: 1280 by 720 gives (1280, 720,
    // 1/1280, 1/720).
    SetVector(shader.BuiltinLocation(B::ScreenParams), Vector4(w, h, 1.0f / w, 1.0f / h));
    shader.CameraStamp() = state.stamp;
}

// Walks the shader's own uniform list rather than the material's values, so each listed uniform of
// a handled type is rewritten and nothing leaks over from the previous material using the same
// program.
void SceneRenderer::UploadMaterial(Shader& shader, const Material& material, const CameraState& state)
{
    const PropertyTable& own = material.Properties();
    const PropertyTable& globals = GlobalProperties();
    const auto boundTexture = [&](int propertyId) -> Texture*
    {
        const PropertyValue* value = own.Find(propertyId);
        // A material entry without a texture, for example one that holds only a scale and offset,
        // does not hide a global texture of the same id.
        if (!value || !value->texture)
            value = globals.Find(propertyId);
        Texture* texture = value && value->texture ? value->texture.get() : nullptr;
        // A camera never samples what it is drawing into.
        return texture == static_cast<Texture*>(state.target) ? nullptr : texture;
    };
    for (const Shader::PropertyUniform& uniform : shader.PropertyUniforms())
    {
        if (uniform.type == GL_SAMPLER_2D)
        {
            if (uniform.textureUnit < 0)
                continue;
            Texture* texture = boundTexture(uniform.propertyId);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
            uint32_t handle = texture ? texture->NativeHandle() : 0;
            // White is neutral when multiplied, so a missing texture, or one without a GL handle,
            // leaves the shader's other colour factors as they are.
            if (!handle)
                handle = Texture2D::White()->NativeHandle();
            glBindTexture(GL_TEXTURE_2D, handle);
            continue;
        }
        // The material's value wins over the global one, which wins over the shader's default. A
        // scale-offset uniform without a direct value first takes the one stored with the
        // material's own texture, and ends at scale 1, offset 0 if nothing else is found.
        Vector4 v;
        const PropertyValue* value = own.Find(uniform.propertyId);
        if (!value)
            value = globals.Find(uniform.propertyId);
        if (uniform.texelSizeOf >= 0 && !value)
        {
            // Lets a shader tell a bound texture from the white stand-in.
            if (const Texture* texture = boundTexture(uniform.texelSizeOf))
            {
                // A 256 by 128 texture gives (1/256, 1/128, 256, 128).
                const float w = static_cast<float>(texture->Width());
                const float h = static_cast<float>(texture->Height());
                v = Vector4(1.0f / w, 1.0f / h, w, h);
            }
        }
        else if (value)
        {
            v = value->vector;
        }
        else if (const PropertyValue* texture =
                     uniform.scaleOffsetOf >= 0 ? own.Find(uniform.scaleOffsetOf) : nullptr)
        {
            v = texture->scaleOffset;
        }
        else if (const Vector4* fallback = shader.DefaultValue(uniform.propertyId))
        {
            v = *fallback;
        }
        else if (uniform.scaleOffsetOf >= 0)
        {
            v = Vector4(1, 1, 0, 0);
        }
        // Values are stored as four floats whatever their type, and only the components the
        // uniform declares are sent. Integers are truncated, so 2.9 arrives as 2. Types not listed
        // here are left untouched.
        switch (uniform.type)
        {
        case GL_FLOAT:
            glUniform1f(uniform.location, v.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(uniform.location, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(uniform.location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(uniform.location, static_cast<int>(v.x));
            break;
        default:
            break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::Draw(const DrawItem& item, const CameraState& state)
{
    Material& material = *item.material;
    Shader* shader = material.GetShader().get();
    if (!shader)
        return;
    if (shader != _lastShader)
    {
        if (!shader->Use())
            return;
        _lastShader = shader;
        // Uniform values belong to a program, so even the same material has to be uploaded again
        // after a shader switch.
        _lastMaterial = nullptr;
        // A shader that returns later in the same pass still holds its camera uniforms, and the
        // matching stamp saves sending them again.
        if (shader->CameraStamp() != state.stamp)
            UploadCameraUniforms(*shader, state);
    }
    ApplyRenderState(*shader);
    // Within a run of the same material the values are uploaded once, so a change made to the
    // material during that run would not show.
    if (&material != _lastMaterial)
    {
        UploadMaterial(*shader, material, state);
        _lastMaterial = &material;
    }
    SetMatrix(shader->BuiltinLocation(Shader::Builtin::ObjectToWorld), item.objectToWorld);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: scaling x by 2
    // scales a normal's x by 0.5. The inverse is computed only when the shader reads it.
    if (const int at = shader->BuiltinLocation(Shader::Builtin::ObjectToWorldNormal); at >= 0)
        SetMatrix(at, item.objectToWorld.Inverse().Transpose());
    if (item.mesh != _lastMesh)
    {
        if (!item.mesh->Bind())
        {
            // Forgetting the mesh after a failed bind makes the next item bind again instead of
            // drawing with an unknown vertex array.
            _lastMesh = nullptr;
            return;
        }
        _lastMesh = item.mesh;
    }
    item.mesh->DrawSubMesh(item.subMesh);
    ++_stats.drawCalls;
    // Three indices make a triangle, so 36 indices count as 12. The range check guards the array
    // access, while the draw call above is counted either way.
    if (item.subMesh < item.mesh->SubMeshCount())
        _stats.triangles += static_cast<int>(item.mesh->SubMeshes()[item.subMesh].indexCount / 3);
}

} // namespace Runtime::detail
