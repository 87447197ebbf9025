/*
 * Compiles two shader stages, links them into one program and remembers its uniform locations.
 * Build starts from Release, so a failed build leaves the object invalid instead of keeping the
 * previous program. Uniform and Use work on whatever program the last successful Build left.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. At least one byte is kept, so an empty log still gives
    // a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Debug::LogError("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        ") does not compile: " + InfoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    Release();
    m_name = name;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them when the program itself is
    // deleted, on the failed link path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("Shader '" + name + "' does not link: " + InfoLog(p, true));
        glDeleteProgram(p);
        return false;
    }
    m_program = p;
    return true;
}

void ShaderProgram::Release() {
    if (m_program) glDeleteProgram(m_program);
    m_program = 0;
    // Locations belong to one linked program, so they must not outlive it.
    m_uniforms.clear();
}

void ShaderProgram::Use() const { glUseProgram(m_program); }

int ShaderProgram::Uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    int loc = m_program ? glGetUniformLocation(m_program, name) : -1;
    // A missing uniform is cached as -1 as well, so GL is asked once per name; glUniform calls
    // ignore location -1.
    m_uniforms.emplace(name, loc);
    return loc;
}

}  // namespace engine
