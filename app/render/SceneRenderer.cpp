#include "app/render/SceneRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/render/RenderSettings.h"

namespace app::render {

bool SceneRenderer::Init(std::string& error) { return meshes_.Init(error) && effects_.Init(error); }

void SceneRenderer::Render(int width, int height) {
    glViewport(0, 0, width, height);
    const platform::Color sky = platform::RenderSettings::Current().skyColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    CameraView view = CameraView::Of(*camera, width, height);
    meshes_.Draw(view);
    effects_.Draw(view);
}

}  // namespace app::render
