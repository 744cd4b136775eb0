/*
 * Start picks a camera and optionally a target, and Update then compares each renderer's distance
 * from the camera with the target's. The controller stores no fade state: it repeats its decision
 * every frame and relies on FadeableRenderer to ignore requests for the state it is already in.
 * Enable and Disable change only which target drives this, with Disable also showing everything.
 */
#include "gameplay/visuals/FadeableController.h"

#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
// Does nothing without a provider and skips list entries whose renderer is gone.
template <class F>
void ForEachFadeable(const platform::Ref<LevelFadeableProvider>& provider, F&& call) {
    if (!provider) return;
    for (const auto& ref : provider->Components())
        if (FadeableRenderer* r = ref.Get()) call(*r);
}
}  // namespace

void LevelFadeableProvider::VisitFields(platform::FieldVisitor& v) { v.Field("Components", _components); }

void FadeableController::Start() {
    // A camera assigned beforehand is kept; the main camera is only the fallback.
    if (!_camera) _camera = platform::Camera::Main();
    if (platform::SceneNode* target = _followOnStart.Get()) Enable(target);
}

void FadeableController::Update() {
    if (platform::SceneNode* target = _target.Get(); target && Parameters().Enabled()) UpdateVisibility(target->Position());
}

void FadeableController::Disable() {
    // Without this the next Update would fade the nearer renderers out again.
    _target = nullptr;
    ShowAll();
}

void FadeableController::ShowAll() {
    ForEachFadeable(_fadeablesProvider, [](FadeableRenderer& r) { r.FadeIn(); });
}

// While a target is followed, the next Update decides anew and can fade renderers back in.
void FadeableController::HideAll() {
    ForEachFadeable(_fadeablesProvider, [](FadeableRenderer& r) { r.FadeOut(); });
}

void FadeableController::UpdateVisibility(platform::Vec3 targetPosition) {
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    const platform::Vec3 eye = camera->Node().Position();
    // Squared distances order the same way as distances and save the square roots. With the target
    // 10 away (100), a wall at 6 (36) fades out, while one at exactly 10 fades in.
    const float target = (targetPosition - eye).SqrMagnitude();
    ForEachFadeable(_fadeablesProvider, [&](FadeableRenderer& r) {
        if (target > (r.Node().Position() - eye).SqrMagnitude()) r.FadeOut();
        else r.FadeIn();
    });
}

void FadeableController::Reset() {
    _fadeablesProvider = Node().GetComponentInChildren<LevelFadeableProvider>(true);
    // Fade settings tuned on individual renderers are overwritten here.
    ForEachFadeable(_fadeablesProvider, [](FadeableRenderer& r) { r.SetParameters(Parameters()); });
}

void FadeableController::VisitFields(platform::FieldVisitor& v) {
    v.Field("_fadeablesProvider", _fadeablesProvider);
    v.Field("_camera", _camera);
    v.Field("_followOnStart", _followOnStart);
}

SQUAD_REGISTER_COMPONENT(LevelFadeableProvider);
SQUAD_REGISTER_COMPONENT(FadeableController);
SQUAD_REGISTER_OPERATION(FadeableController, "Enable", &FadeableController::Enable);
SQUAD_REGISTER_OPERATION(FadeableController, "Disable", &FadeableController::Disable);
SQUAD_REGISTER_OPERATION(FadeableController, "ShowAll", &FadeableController::ShowAll);
SQUAD_REGISTER_OPERATION(FadeableController, "HideAll", &FadeableController::HideAll);

}  // namespace gameplay
