/*
 * Builds Shader programs from GLSL sources, written either as files under the base path or packed
 * into a mounted package, inside the window-only harness that supplies the GL context. Load reads
 * both stages and compiles and links them, leaving only the program handle set. A failure leaves
 * all three handles zero and logs to the console file, which CloseAndReadConsoleFile reads back.
 * SetUniform4f works on the program in use, so tests call glUseProgram before it and
 * Shader::Unbind after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

using tarn::test::EngineHarness;
using tarn::test::WriteText;

namespace {
using tarn::test::kWindowOnly;

// Legacy GLSL 1.20: ftransform uses the fixed-function matrices, and the fragment stage has the
// single uniform Tint that the uniform test sets.
const char* const kVertex =
    "#version 120\n"
    "void main() { gl_Position = ftransform(); gl_TexCoord[0] = gl_MultiTexCoord0; }\n";
const char* const kFragment =
    "#version 120\n"
    "uniform vec4 Tint;\n"
    "void main() { gl_FragColor = Tint; }\n";
// Fails to compile; it is written as both a vertex and a fragment file, so either stage's compile
// error can be tested.
const char* const kBroken = "#version 120\nvoid main() { this is not glsl }\n";
// Compiles, but a program needs a main in each stage: linking fails.
const char* const kNoMain = "#version 120\nvoid helper() {}\n";

// The paths are relative; the loader resolves them against the base path, as the missing-file
// messages built with GetBasePath show.
void WriteSources() {
    WriteText("shaders/plain.glvs", kVertex);
    WriteText("shaders/tint.glfs", kFragment);
    WriteText("shaders/broken.glvs", kBroken);
    WriteText("shaders/broken.glfs", kBroken);
    WriteText("shaders/nomain.glvs", kNoMain);
}

// The state a failed Load must leave: no program and no stage handles.
void ExpectEmpty(const Shader& shader) {
    EXPECT_EQ(shader.program, 0u);
    EXPECT_EQ(shader.fragment, 0u);
    EXPECT_EQ(shader.vertex, 0u);
}

GLint CurrentProgram() {
    // Starts at -1 so that a query which writes nothing cannot pass for program 0.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}
}  // namespace

TEST(Shader, LoadsFromAPackage) {
    EngineHarness engine(kWindowOnly);
    kelp::PackageWriter writer;
    ASSERT_TRUE(writer.Add("plain.glvs", std::vector<uint8_t>(kVertex, kVertex + strlen(kVertex))));
    ASSERT_TRUE(writer.Add("tint.glfs", std::vector<uint8_t>(kFragment, kFragment + strlen(kFragment))));
    tarn::test::WriteFile("shaders.kelp", writer.Build());
    // Mounts the package under the name shaders, so its entries are addressed as
    // shaders:plain.glvs.
    ASSERT_TRUE(ResourceManager::GetInstance().Load("shaders.kelp", "shaders"));

    Shader shader;
    ASSERT_TRUE(shader.Load("shaders:plain.glvs", "shaders:tint.glfs"));
    EXPECT_NE(shader.program, 0u);
    EXPECT_TRUE(glIsProgram(shader.program));
    // The stages are deleted once attached.
    EXPECT_EQ(shader.fragment, 0u);
    EXPECT_EQ(shader.vertex, 0u);

    // Already loaded: refused, and the program stays as it was.
    const GLuint program = shader.program;
    EXPECT_FALSE(shader.Load("shaders:plain.glvs", "shaders:tint.glfs"));
    EXPECT_EQ(shader.program, program);
    EXPECT_TRUE(glIsProgram(program));
}

TEST(Shader, SetsAUniformOfTheCurrentProgramAndUnbinds) {
    EngineHarness engine(kWindowOnly);
    WriteSources();
    Shader shader;
    ASSERT_TRUE(shader.Load("shaders/plain.glvs", "shaders/tint.glfs"));
    // SetUniform4f acts on the current program, so the shader is put in use first.
    glUseProgram(shader.program);
    EXPECT_TRUE(shader.SetUniform4f("Tint", 0.25f, 0.5f, 0.75f, 1.0f));
    float values[4] = {};
    glGetUniformfv(shader.program, glGetUniformLocation(shader.program, "Tint"), values);
    EXPECT_EQ(values[0], 0.25f);
    EXPECT_EQ(values[1], 0.5f);
    EXPECT_EQ(values[2], 0.75f);
    EXPECT_EQ(values[3], 1.0f);
    // A name the program lacks makes the call fail; no uniform is created.
    EXPECT_FALSE(shader.SetUniform4f("Missing", 1, 1, 1, 1));

    Shader::Unbind();
    EXPECT_EQ(CurrentProgram(), 0);
    // Unbind clears the GL program, but lastProgram in the render state still holds the shader's
    // program.
    EXPECT_EQ(GetRenderState().lastProgram, static_cast<GLint>(shader.program));
    // An empty record has no uniforms, and asking raises no GL error.
    EXPECT_FALSE(Shader().SetUniform4f("Tint", 1, 1, 1, 1));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Shader, MissingFileFailsWithTheReadersMessageOnly) {
    EngineHarness engine(kWindowOnly);
    WriteSources();
    Shader shader;
    EXPECT_FALSE(shader.Load("shaders/plain.glvs", "shaders/none.glfs"));
    EXPECT_FALSE(shader.Load("shaders/none.glvs", "shaders/tint.glfs"));
    ExpectEmpty(shader);
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    // The reader's message carries the full path from GetBasePath. The absence of " error: " shows
    // that no compile or link was attempted for either missing stage.
    EXPECT_NE(log.find("Cannost locate " + GetBasePath("shaders/none.glfs")), std::string::npos) << log;
    EXPECT_NE(log.find("Cannost locate " + GetBasePath("shaders/none.glvs")), std::string::npos) << log;
    EXPECT_EQ(log.find(" error: "), std::string::npos) << log;
}

TEST(Shader, FailedBuildLeavesNoProgramAndALaterLoadWorks) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* message;
    };
    const Case cases[] = {
        {"shaders/broken.glvs", "shaders/tint.glfs", "Shader error: "},
        {"shaders/plain.glvs", "shaders/broken.glfs", "Shader error: "},
        {"shaders/nomain.glvs", "shaders/tint.glfs", "Program error: "},
    };
    EngineHarness engine(kWindowOnly);
    WriteSources();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertex) + " " + c.fragment);
        Shader shader;
        EXPECT_FALSE(shader.Load(c.vertex, c.fragment));
        ExpectEmpty(shader);
        // A failed build also leaves no program in use.
        EXPECT_EQ(CurrentProgram(), 0);
        // The same record loads afterwards, so the failure left nothing behind that blocks a
        // second Load.
        EXPECT_TRUE(shader.Load("shaders/plain.glvs", "shaders/tint.glfs"));
        EXPECT_NE(shader.program, 0u);
    }
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    size_t at = 0;
    for (const Case& c : cases) {
        // Searching from one past the previous match requires the three messages to appear in case
        // order.
        at = log.find(c.message, at);
        ASSERT_NE(at, std::string::npos) << c.message << "\n" << log;
        // The driver's text follows, all of it on the same line.
        const size_t end = log.find("\r\n", at);
        // More than one character must follow the message before the line's \r\n end, which shows
        // the driver's text was logged.
        EXPECT_GT(end, at + strlen(c.message) + 1);
        // The driver's log may contain line breaks, but the logged line must hold none.
        EXPECT_EQ(log.substr(at, end - at).find('\n'), std::string::npos) << log.substr(at, end - at);
        ++at;
    }
}

TEST(Shader, DemoPaletteProgramBuilds) {
    EngineHarness engine(kWindowOnly);
    // The packed demo content lies beside the test program.
    std::filesystem::copy_file(tarn::test::ExecutableFolder() + "engine/enginedata.kelp", GetBasePath("demo.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("demo.kelp", "engine"));
    Shader shader;
    ASSERT_TRUE(shader.Load("engine:vertex.glvs", "engine:palette.glfs"));
    glUseProgram(shader.program);
    // The palette program must expose all four colour uniforms, C1 to C4.
    for (const char* name : {"C1", "C2", "C3", "C4"})
        EXPECT_TRUE(shader.SetUniform4f(name, 0, 0, 0, 1)) << name;
    Shader::Unbind();
}
