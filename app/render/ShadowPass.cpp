#include "app/render/ShadowPass.h"

namespace app::render {

ShadowPass::~ShadowPass() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowPass::Init(std::string& error) {
    if (!casters_.Init(error)) return false;
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &depth_);
    return true;
}

void ShadowPass::Resize(int mapSize) {
    if (mapSize == size_) return;
    size_ = mapSize;
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 16 bits resolve millimetres over the sun's depth range, and a filtered lookup reads half
    // the memory of 24-bit depth (each filtered lookup reads four texels).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void ShadowPass::Draw(const DrawList& list, const ShadowFrustum& frustum, int mapSize, const PrimitiveMeshes& meshes) {
    Resize(mapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps lit faces off their own depth (no acne); the colour pass adds a
    // small offset along the normal, so contact shadows at the feet stay attached.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 2.0f);
    // The sun sees a closed caster's near side first: the far side adds nothing to the map.
    casters_.Draw(frustum.lightViewProj, list.opaque, meshes, true, true, float(size_));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace app::render
