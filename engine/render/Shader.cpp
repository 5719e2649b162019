#include "engine/render/Shader.h"

#include <memory>
#include <vector>

#include "engine/io/FileReader.h"
#include "engine/log/Console.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/RenderState.h"

namespace {
// The driver's text, which may span several lines, as one log line.
std::string OneLine(const std::vector<char>& log) {
    std::string text;
    for (const char* c = log.data(); *c; ++c) {
        const bool lineBreak = *c == '\n' || *c == '\r';
        if (!lineBreak)
            text += *c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Logs an object's info log after the prefix, when the object is of the
// kind the functions serve and the log is not empty.
void ReportInfoLog(GLuint object, GLboolean (*isKind)(GLuint), void (*getValue)(GLuint, GLenum, GLint*),
                   void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), const char* prefix) {
    if (!isKind(object))
        return;
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    if (log[0] != '\0')
        Console::GetInstance(true).PrintLine(prefix + OneLine(log));
}

void ReportShaderLog(GLuint shader) {
    ReportInfoLog(shader, glIsShader, glGetShaderiv, glGetShaderInfoLog, "Shader error: ");
}

void ReportProgramLog(GLuint program) {
    ReportInfoLog(program, glIsProgram, glGetProgramiv, glGetProgramInfoLog, "Program error: ");
}

// Reads a whole source file into a zero-terminated buffer; none when it
// cannot be opened (the reader has said why).
std::unique_ptr<uint8_t[]> ReadSource(const std::string& path) {
    FileReader reader(true, path);
    if (!reader.IsOpen() || !reader.LoadToMemory())
        return nullptr;
    return reader.CopyData();
}

// Compiles one stage; 0 (with the driver's log reported) when it fails.
GLuint CompileStage(GLenum type, const uint8_t* source) {
    const GLuint shader = glCreateShader(type);
    const char* text = reinterpret_cast<const char*>(source);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        ReportShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

bool Shader::Load(const std::string& vertexPath, const std::string& fragmentPath) {
    if (!GLEW_VERSION_2_1) {
        Console::GetInstance(true).PrintLine("OpenGL 2.1 not supported!");
        return false;
    }
    const std::unique_ptr<uint8_t[]> vertexSource = ReadSource(vertexPath);
    const std::unique_ptr<uint8_t[]> fragmentSource = ReadSource(fragmentPath);
    if (!vertexSource || !fragmentSource)
        return false;
    if (program != 0)
        return false;

    program = glCreateProgram();
    vertex = CompileStage(GL_VERTEX_SHADER, vertexSource.get());
    if (vertex == 0) {
        Discard();
        return false;
    }
    glAttachShader(program, vertex);
    glDeleteShader(vertex);
    vertex = 0;
    fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource.get());
    if (fragment == 0) {
        Discard();
        return false;
    }
    glAttachShader(program, fragment);
    glDeleteShader(fragment);
    fragment = 0;

    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return true;
    ReportProgramLog(program);
    // A program that did not link must never be made current: drop it, so
    // that drawing goes on without a program and a later load can work.
    Discard();
    return false;
}

void Shader::Discard() {
    if (vertex != 0)
        glDeleteShader(vertex);
    if (fragment != 0)
        glDeleteShader(fragment);
    if (program != 0)
        glDeleteProgram(program);
    program = fragment = vertex = 0;
}

bool Shader::SetUniform4f(const std::string& name, float x, float y, float z, float w) const {
    if (program == 0)
        return false;
    // Pending drawing keeps the values it was asked with.
    tarn::FlushDrawing();
    const GLint location = glGetUniformLocation(program, name.c_str());
    if (location == -1)
        return false;
    glUniform4f(location, x, y, z, w);
    return true;
}

void Shader::Unbind() {
    GLint& last = GetRenderState().lastProgram;
    glGetIntegerv(GL_CURRENT_PROGRAM, &last);
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    // Pending drawing was asked for under the program in use.
    if (last != 0)
        batch.Flush();
    batch.UseProgram(0);
}
