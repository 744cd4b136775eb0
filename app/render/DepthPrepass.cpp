/*
 * Renders the opaque items into a depth texture the class owns. Init must come first, because it
 * builds the program and makes the GL names that the rest relies on. Each Draw has Resize match
 * the texture to the requested size, clears it to the far plane and draws the items, leaving its
 * own framebuffer bound.
 */
#include "app/render/DepthPrepass.h"

#include <algorithm>

namespace app::render {

namespace {

const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

const char* kFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

// The names stay 0 when Init failed or never ran; otherwise the GL context must still be current
// here.
DepthPrepass::~DepthPrepass() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool DepthPrepass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    uModel_ = program_.Uniform("uModel");
    uViewProj_ = program_.Uniform("uViewProj");
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &depth_);
    return true;
}

void DepthPrepass::Resize(int width, int height) {
    // The stored size starts at 0 x 0 and Draw asks for at least 1 x 1, so the first call gets
    // past this test and allocates.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Depth is read texel by texel: depth textures are not filterable everywhere (GLES).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison off, a plain sampler2D reads the stored depth itself, not a pass or fail
    // result.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // The framebuffer has no colour attachment, so neither drawing nor reading may name one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void DepthPrepass::Draw(const CameraView& view, const DrawList& list, int width, int height, const PrimitiveMeshes& meshes) {
    Resize(std::max(width, 1), std::max(height, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask: with writes off, the last frame's depth would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
    for (const DrawItem& item : list.opaque) {
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
        meshes.Draw(item.mesh, item.custom);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace app::render
