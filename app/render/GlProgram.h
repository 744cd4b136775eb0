#pragma once
// A linked GL shader program built from vertex and fragment source without a version line:
// the line is added here, so the same source compiles as GLSL 3.30 core and GLSL ES 3.00.
#include <string>

#include "app/render/Gl.h"

namespace app::render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint Id() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace app::render
