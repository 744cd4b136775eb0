/*
 * Fills a depth buffer from a list of items. Init has to succeed before Draw, which then works for
 * whatever view-projection matrix it is handed, a light's or a camera's, and passes over items
 * outside that view's volume. The caller binds, sizes and clears the framebuffer beforehand, and
 * the depth mask is used as it stands.
 */
#include "app/render/DepthOnlyDraw.h"

#include "app/render/ClipVolume.h"
#include "app/render/FaceCulling.h"
#include "app/render/SphereDetail.h"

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

bool DepthOnlyDraw::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    uModel_ = program_.Uniform("uModel");
    uViewProj_ = program_.Uniform("uViewProj");
    return true;
}

void DepthOnlyDraw::Draw(const Matrix4& viewProjection, const std::vector<DrawItem>& items,
                         const PrimitiveMeshes& meshes, bool castersOnly, bool cullBackFaces, float pixelsHigh) const {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProjection.m);
    {
        // The inner block ends the life of `culling` here, and its destructor puts culling and
        // winding back.
        FaceCulling culling(cullBackFaces);
        const ClipVolume volume(viewProjection);
        for (const DrawItem& item : items) {
            if (castersOnly && !item.castsShadow) continue;
            if (!volume.MayHold(item.center, item.radius)) continue;
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
            culling.Apply(item);
            meshes.Draw(MeshToDraw(item, viewProjection, pixelsHigh), item.custom);
        }
    }
    // Colour writes are context-wide state: left off, later passes would draw nothing visible.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace app::render
