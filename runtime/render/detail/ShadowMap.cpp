/*
 * Renders opaque geometry into a depth texture as seen from a light, and keeps the matrix for
 * looking it up. Render creates the GL objects on first use or after a context change, fits an
 * orthographic box to the near part of the camera's view, and draws the casters with one shared
 * shader. It changes viewport, blending, culling and scissor state without restoring them, so the
 * caller must set its own state afterwards.
 */
#include "runtime/render/detail/ShadowMap.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Shader.h"
#include "runtime/render/detail/GL.h"
#include "runtime/render/detail/GraphicsContext.h"
#include "runtime/render/detail/RenderRegistry.h"

namespace Runtime::detail
{

ShadowMap::~ShadowMap()
{
    // The names mean something only in the context that created them; in a later one the same
    // numbers could belong to other objects.
    if (_framebuffer && GraphicsContext::IsCurrent(_generation))
    {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_depth);
    }
}

bool ShadowMap::Create()
{
    // Names from an earlier context are overwritten, not deleted. After a failure _framebuffer is
    // 0, so the next call tries again.
    if (_framebuffer && _generation == GraphicsContext::Generation())
        return true;
    _generation = GraphicsContext::Generation();
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SIZE, SIZE, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, sampling returns the result of the depth test instead of the depth: lit
    // where the reference is no farther than the stored value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_depth);
        _framebuffer = _depth = 0;
    }
    return complete;
}

bool ShadowMap::Render(const Camera& camera, const Light& light, int& drawCalls)
{
    static const std::shared_ptr<Shader> caster = Shader::Find("Hidden/ShadowCaster");
    if (!caster || !Create() || !caster->Use())
        return false;

    // A light-aligned box around the near part of the view.
    const Transform& eye = camera.GetTransform();
    const float distance = light.ShadowDistance();
    // With a shadow distance of 40 the radius is 22 and the centre lies 20 ahead of the eye. The
    // box then reaches the eye and the point 40 ahead, with 2 to spare.
    const float radius = distance * 0.5f + 2.0f;
    const Vector3 centre = eye.Position() + eye.Forward() * (distance * 0.5f);
    const Quaternion rotation = light.GetTransform().Rotation();
    const Vector3 direction = rotation * Vector3::Forward();
    // The view starts two radii before the centre and the far plane is four radii away, which puts
    // the centre midway in depth and leaves room for casters between the light and the view.
    const Matrix4x4 view = Matrix4x4::CameraView(centre - direction * (radius * 2.0f), rotation);
    const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    // Maps clip space to texture space by halving and adding 0.5, so -1 becomes 0 and 1 becomes 1.
    Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
    _worldToShadow = bias * projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, SIZE, SIZE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, so surfaces do not shadow themselves
    // through rounding.
    glPolygonOffset(2.0f, 4.0f);
    if (const int at = caster->BuiltinLocation(Shader::Builtin::WorldToView); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, view.Data());
    if (const int at = caster->BuiltinLocation(Shader::Builtin::Projection); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, projection.Data());
    const int model = caster->BuiltinLocation(Shader::Builtin::ObjectToWorld);

    _casters.Begin(centre);
    // There is no frustum test, because an object outside the view can still cast a shadow into
    // it.
    for (Renderer* renderer : RenderRegistry::Get().renderers)
    {
        if (renderer->IsActiveAndEnabled())
            renderer->CollectDraws(_casters, camera);
    }
    for (const DrawItem& item : _casters.Items())
    {
        if (!RenderQueue::IsOpaque(item.queue) || !item.mesh->Bind())
            continue;
        if (model >= 0)
            glUniformMatrix4fv(model, 1, GL_FALSE, item.objectToWorld.Data());
        item.mesh->DrawSubMesh(item.subMesh);
        ++drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

} // namespace Runtime::detail
