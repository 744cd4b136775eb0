#pragma once
// A renderer that can fade out to a see-through alpha and back in, one tween at a time: a fade
// reversed midway starts from the alpha it has reached. Its node (not the renderer's) is where
// FadeableController measures its distance from the camera.
#include "gameplay/visuals/FadeableParameters.h"
#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace gameplay {

class FadeableRenderer : public platform::Component {
public:
    // Tweens the material alpha down to parameters.Alpha(); nothing when already faded.
    void FadeOut();
    // Tweens it back to 1 (exactly 1 at the end, colour kept); nothing when shown.
    void FadeIn();
    void SetParameters(const FadeableParameters& value) { parameters = value; }
    bool IsHided() const { return _isHided; }
    // Editor reset: the first renderer on this node or below.
    void Reset();

    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::MeshRenderer> _renderer;
    FadeableParameters parameters;

private:
    bool _isHided = false;
    platform::Tween _fadeTween;
};

}  // namespace gameplay
