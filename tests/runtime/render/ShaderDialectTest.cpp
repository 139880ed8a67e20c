/*
 * Compiles shader text straight on the GL driver and checks how the renderer treats a shader that
 * does not compile. One test composes the ES form of each listed built-in and hands both stages to
 * the compiler without linking them. The other draws a mesh whose fragment stage is broken, then
 * reads back the error, the draw count and the pixels.
 */
#include "RenderTestSupport.h"

#include "runtime/render/detail/GL.h"

using namespace Runtime;

namespace
{

bool Compiles(GLenum stage, const std::string& source, std::string& log)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // Zero-filled and offered one byte short, so the text stays terminated even if the driver
    // writes nothing; a longer log is cut off.
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return ok != 0;
}

// The same bodies must stay inside GLSL ES 3.0 so a phone build can use them: compile every built-in
// shader as "#version 300 es" too (desktop Mesa accepts ES 3.0 shaders through ARB_ES3_compatibility).
TEST_F(RenderTest, BuiltInShadersCompileAsGlslEs300)
{
    if (!GLEW_ARB_ES3_compatibility)
        GTEST_SKIP() << "this GL driver does not compile GLSL ES 3.0";
    RegisterSurfaceShader();
    for (const char* name : {"Standard", "Unlit", "Transparent", "Test/Surface", "Particles/Additive",
                             "Particles/Alpha Blended", "Sprite", "Blob Shadow", "Reflective"})
    {
        SCOPED_TRACE(name);
        const ShaderDescription& d = Shader::Find(name)->Description();
        std::string log;
        EXPECT_TRUE(Compiles(GL_VERTEX_SHADER, Shader::ComposeSource(d.vertex, false, true), log)) << log;
        EXPECT_TRUE(Compiles(GL_FRAGMENT_SHADER, Shader::ComposeSource(d.fragment, true, true), log)) << log;
    }
}

TEST_F(RenderTest, ABrokenShaderIsReportedAndItsObjectsAreSkipped)
{
    ShaderDescription d;
    d.name = "Test/Broken";
    // The vertex half is a built-in's, which leaves the fragment stage as the one to fail and to
    // be named in Error().
    d.vertex = Shader::Find("Unlit")->Description().vertex;
    d.fragment = "out vec4 o_Color; void main() { o_Color = undefinedThing; }";
    auto broken = std::make_shared<Shader>(d);
    auto target = std::make_shared<RenderTexture>(16, 16);
    MakeCamera(target, Color::Blue());
    MakeMesh("Broken", Primitives::Box(), std::make_shared<Material>(broken), {0, 0, 3});
    const auto pixels = RenderAndRead(*target);
    EXPECT_TRUE(broken->CompileFailed());
    EXPECT_NE(broken->Error().find("fragment"), std::string::npos);
    EXPECT_EQ(render->LastFrame().drawCalls, 0);
    // The centre of the 16 × 16 target, where the box would stand, still shows the camera's blue.
    EXPECT_TRUE(Near(At(pixels, *target, 8, 8), Color32{0, 0, 255, 255}, 1));
}

} // namespace
