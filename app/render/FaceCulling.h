#pragma once
// Back-face culling set per draw: on for the closed unit meshes (their far side is always behind
// their near side, so a software driver need neither set up nor shade it), off for planes, quads
// and run-time meshes, which are open and seen from both sides. A mirrored model winds its faces
// the other way round. Changes GL state only when a draw needs another one; restores it at the end.
#include "app/render/DrawList.h"
#include "app/render/Gl.h"
#include "app/render/PrimitiveMeshes.h"

namespace app::render {

class FaceCulling {
public:
    // `enabled` false: every face is drawn (see-through items show both sides).
    explicit FaceCulling(bool enabled) : enabled_(enabled) { glDisable(GL_CULL_FACE); }
    ~FaceCulling() {
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
    }
    FaceCulling(const FaceCulling&) = delete;
    FaceCulling& operator=(const FaceCulling&) = delete;

    void Apply(const DrawItem& item) {
        bool cull = enabled_ && !item.custom && PrimitiveMeshes::Closed(item.mesh);
        if (cull != culling_) {
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling_ = cull;
        }
        // The unit meshes' outward winding shows clockwise in the y-up window of the engine's
        // left-handed view.
        GLenum front = item.mirrored ? GL_CCW : GL_CW;
        if (cull && front != front_) glFrontFace(front_ = front);
    }

private:
    bool enabled_;
    bool culling_ = false;
    GLenum front_ = GL_CCW;
};

}  // namespace app::render
