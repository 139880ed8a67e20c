#pragma once

#include "XvfbDisplay.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/render/Shader.h"
#include "runtime/render/detail/GL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// A headless-clocked engine with a real (Xvfb + Mesa) window and GL context. Skips when no display
// or no GL 3.3 core context can be had.
class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (!MontaroTest::XvfbDisplay::Ensure(reason))
            GTEST_SKIP() << "no X display for GL tests: " << reason;
        Runtime::RenderSystemOptions options;
        options.window.width = 160;
        options.window.height = 120;
        options.window.hidden = true;
        options.window.vsync = false;
        render = &engine.AddSystem<Runtime::RenderSystem>(options);
        if (const Runtime::Result<void> opened = render->OpenWindow(); !opened)
            GTEST_SKIP() << "no OpenGL 3.3 core context: " << opened.Error();
        Runtime::RenderSettings::Reset();
        Runtime::Shader::ClearGlobals();
    }

    void TearDown() override
    {
        Runtime::RenderSettings::Reset();
        Runtime::Shader::ClearGlobals();
    }

    // "Test/Surface": a shader registered from outside the runtime on its built-in stages.
    static void RegisterSurfaceShader()
    {
        if (Runtime::Shader::Find("Test/Surface"))
            return;
        Runtime::Shader::Register(
            std::make_shared<Runtime::Shader>(Runtime::Shader::Surface("Test/Surface", R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main()
{
    vec4 albedo = _Color * texture(_MainTex, v_UV) * v_Color;
    o_Color = vec4(ApplyFog(albedo.rgb * Lighting(v_Normal)), albedo.a);
}
)")));
    }

    // A camera at `position` looking down +Z, clearing to `background`, drawing into `target`.
    Runtime::Camera& MakeCamera(std::shared_ptr<Runtime::RenderTexture> target, Runtime::Color background,
                                Runtime::Vector3 position = {0, 0, 0})
    {
        auto& go = scene.CreateGameObject("Camera");
        go.GetTransform().SetPosition(position);
        auto& camera = go.AddComponent<Runtime::Camera>();
        camera.SetClearFlags(Runtime::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(background);
        camera.SetTargetTexture(std::move(target));
        return camera;
    }

    // A white light shining along +Z (straight onto faces that look at the camera) and no ambient
    // light, so lit colours come out exactly as their albedo.
    void MakeHeadOnLight()
    {
        auto& go = scene.CreateGameObject("Light");
        go.AddComponent<Runtime::Light>();
        Runtime::RenderSettings::SetAmbientLight(Runtime::Color(0, 0, 0, 1));
    }

    Runtime::GameObject& MakeMesh(const std::string& name, std::shared_ptr<Runtime::Mesh> mesh,
                                  std::shared_ptr<Runtime::Material> material, Runtime::Vector3 position)
    {
        auto& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.AddComponent<Runtime::MeshFilter>(std::move(mesh));
        go.AddComponent<Runtime::MeshRenderer>(std::move(material));
        return go;
    }

    static std::shared_ptr<Runtime::Material> MakeMaterial(const char* shader, Runtime::Color color)
    {
        auto material = std::make_shared<Runtime::Material>(shader);
        material->SetMainColor(color);
        return material;
    }

    // Renders one frame (all enabled cameras) and returns the target's pixels; the frame must leave
    // no GL error behind.
    std::vector<Runtime::Color32> RenderAndRead(Runtime::RenderTexture& target)
    {
        engine.Step();
        auto pixels = target.ReadPixels();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels;
    }

    static Runtime::Color32 At(const std::vector<Runtime::Color32>& pixels, const Runtime::RenderTexture& t,
                               int x, int y)
    {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)];
    }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("RenderTest");
    Runtime::RenderSystem* render = nullptr;
};

// Channel-wise closeness, printed in full when it fails.
inline ::testing::AssertionResult Near(Runtime::Color32 actual, Runtime::Color32 expected, int tolerance)
{
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d)
    {
        if (std::abs(v) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                   << int(expected.b) << ", " << int(expected.a) << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}
