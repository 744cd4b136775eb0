#pragma once
// Fades out, every frame, the level's fadeable renderers that stand nearer to the camera than the
// followed target (walls between the camera and the squad), and fades the others back in.
#include "gameplay/visuals/LevelFadeableProvider.h"
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Vector.h"

namespace gameplay {

class FadeableController : public platform::Component {
public:
    // Content that nobody else enables: with _followOnStart set it starts following that node,
    // and without a _camera it measures from the main camera (a level template cannot point at
    // the game scene's camera).
    void Start() override;
    void Update() override;

    // Starts following `target`.
    void Enable(platform::SceneNode* target) { _target = target; }
    // Stops following and shows every renderer again.
    void Disable();
    void ShowAll();
    void HideAll();
    // Renderers strictly nearer to the camera than targetPosition fade out, all others fade in.
    void UpdateVisibility(platform::Vec3 targetPosition);
    // Editor reset: the first provider on this node or below; each of its renderers gets fresh
    // default parameters.
    void Reset();

    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<LevelFadeableProvider> _fadeablesProvider;
    platform::Ref<platform::Camera> _camera;
    platform::Ref<platform::SceneNode> _followOnStart;

private:
    // A new record with the defaults on every read.
    static FadeableParameters Parameters() { return {}; }
    platform::Ref<platform::SceneNode> _target;
};

}  // namespace gameplay
