#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors go to the log with the shader's name.
// Release it while its GL context is current; the destructor makes no GL calls, since the
// context may already be gone by then.
#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (and a logged error) when either stage fails to compile or the link fails.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Release();
    bool valid() const { return m_program != 0; }
    unsigned int id() const { return m_program; }
    void Use() const;
    // Location of a uniform (-1 when the program has none of that name), cached.
    int Uniform(const char* name);

private:
    unsigned int m_program = 0;
    std::string m_name;
    std::unordered_map<std::string, int> m_uniforms;
};

}  // namespace engine
