#pragma once
// The OpenGL functions the renderer uses: OpenGL 3.3 core, linked directly from the system's GL
// library (its dispatch exports every core entry point; SDL has made a context current before
// any call). The web build has OpenGL ES 3.0 (WebGL 2) instead, which has the same functions but
// for the single draw buffer call, given here in its ES form.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
#else
#include <GL/glcorearb.h>
#endif
