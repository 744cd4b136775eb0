#include "app/render/ShadowPass.h"

#include "app/render/FaceCulling.h"

namespace app::render {

namespace {

const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

const char* kFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

ShadowPass::~ShadowPass() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    uModel_ = program_.Uniform("uModel");
    uLightViewProj_ = program_.Uniform("uLightViewProj");
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &depth_);
    return true;
}

void ShadowPass::Resize(int mapSize) {
    if (mapSize == size_) return;
    size_ = mapSize;
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 16 bits resolve millimetres over the sun's depth range, and a filtered lookup reads half
    // the memory of 24-bit depth (a software driver fetches 16 texels a pixel).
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
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Slope-scaled offset keeps lit faces off their own depth (no acne); the colour pass adds a
    // small offset along the normal, so contact shadows at the feet stay attached.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 2.0f);
    program_.Use();
    glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, frustum.lightViewProj.m);
    {
        // The sun sees a closed caster's near side first: the far side adds nothing to the map.
        FaceCulling culling(true);
        for (const DrawItem& item : list.opaque) {
            if (!item.castsShadow) continue;
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
            culling.Apply(item);
            meshes.Draw(item.mesh, item.custom);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace app::render
