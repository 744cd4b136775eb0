/*
 * Draws one frame by running the passes in a fixed order over one shared DrawList. The list is
 * collected once for the camera, then read by the shadow, opaque, sky, depth and see-through
 * steps. Passes that draw into their own framebuffer are followed by binding the caller's again.
 * Init has to succeed before Render.
 */
#include "app/render/SceneRenderer.h"

#include <algorithm>

#include "app/render/DriverProfile.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneNode.h"
#include "platform/render/RenderSettings.h"

namespace app::render {

bool SceneRenderer::Init(std::string& error) {
    const DriverProfile profile = DriverProfile::OfCurrentContext();
    // At least 256, so the clamp in Render never gets an upper bound below its lower one.
    shadowMapLimit_ = std::max(profile.shadowMapLimit, 256);
    // Stops at the first pass that fails, so the passes after it stay uninitialised.
    return sky_.Init(error) && shadows_.Init(error) && meshes_.Init(profile, error) && depth_.Init(error) && effects_.Init(error);
}

void SceneRenderer::Render(int width, int height, const std::vector<CoveredRect>& covered, float brightness) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const platform::RenderSettingsState& look = platform::RenderSettings::Current();
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) {
        glViewport(0, 0, width, height);
        glClearColor(look.skyColor.r * brightness, look.skyColor.g * brightness, look.skyColor.b * brightness, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    CameraView view = CameraView::Of(*camera, width, height);
    view.brightness = brightness;
    list_.Collect(view.position);

    const platform::SceneLighting& light = look.lighting;
    // A side of 0 counts as 1, which avoids dividing by zero.
    float aspect = float(std::max(width, 1)) / float(std::max(height, 1));
    ShadowFrustum frustum = ShadowFrustum::Fit(view.position, view.forward, camera->fieldOfView, aspect,
                                               camera->nearClipPlane, light.shadowDistance, light.toSun,
                                               std::clamp(light.shadowMapSize, 256, shadowMapLimit_));
    GLuint shadowMap = 0;
    if (light.shadows) {
        shadows_.Draw(list_, frustum, frustum.mapSize, meshes_.Meshes());
        shadowMap = shadows_.DepthTexture();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(0, 0, width, height);
    // A depth clear writes nothing while the depth mask is off. Colour is not cleared, as the
    // meshes and the sky fill what shows.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The nearest depth where the interface will cover the scene: every later test fails there.
    if (!covered.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glClearDepth(0.0);
        for (const CoveredRect& c : covered) {
            // GL counts rows from the bottom, the rectangles from the top: with height 600, top 0
            // and bottom 40 the scissor starts at row 560 and is 40 high.
            glScissor(c.left, height - c.bottom, c.right - c.left, c.bottom - c.top);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // The clear value is GL state that outlasts the frame; left at 0, the next depth clear
        // would hide the whole scene.
        glClearDepth(1.0);
        glDisable(GL_SCISSOR_TEST);
    }
    // The sky after the opaque meshes: it fills only the pixels they left.
    meshes_.DrawOpaque(view, list_, shadowMap, frustum);
    sky_.Draw(view, camera->fieldOfView, aspect, skyTiles_.Find(list_.opaque, view.viewProjection, width, height, covered), width, height);
    SceneDepth sceneDepth;
    // Has to come before HasParticles is asked below.
    effects_.Collect(view);
    // Only particles read the depth: without them the copy (and the wait for the opaque meshes
    // it makes the driver do) is skipped.
    if (camera->depthTexture && effects_.HasParticles()) {
        sceneDepth = {depth_.Capture(GLuint(target), width, height, view, list_, meshes_.Meshes()), width, height};
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(0, 0, width, height);
    }
    // Drawn after the sky so that they blend over it.
    meshes_.DrawSeeThrough(view, list_, shadowMap, frustum);
    effects_.Draw(view, sceneDepth);
}

}  // namespace app::render
