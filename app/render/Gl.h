#pragma once
// The OpenGL 3.3 core functions, linked directly from the system's GL library (its dispatch
// exports every core entry point; SDL has made a context current before any call).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
