/*
 * Switches a renderer between shown and faded, with _isHided as the state and _fadeTween as the
 * one running fade. The flag flips when a fade starts, not when it ends, so repeated calls return
 * at once and an opposite call can reverse a fade midway.
 */
#include "gameplay/visuals/FadeableRenderer.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace gameplay {

void FadeableParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("Enabled", _enabled);
    v.Field("_alpha", _alpha);
    v.Field("_fadeInDuration", _fadeInDuration);
    v.Field("_fadeOutDuration", _fadeOutDuration);
}

void FadeableRenderer::FadeOut() {
    if (_isHided) return;
    // The opposite fade may still be running, and two tweens would both write the same alpha.
    _fadeTween.Kill();
    if (platform::MeshRenderer* renderer = _renderer.Get())
        _fadeTween = platform::Tweens::FadeMaterial(*renderer, parameters.Alpha(), parameters.FadeOutDuration());
    // Set even when there is no renderer, so the state still follows the last request.
    _isHided = true;
}

void FadeableRenderer::FadeIn() {
    if (!_isHided) return;
    _fadeTween.Kill();
    if (platform::MeshRenderer* renderer = _renderer.Get()) {
        // The callback runs later, when the renderer may be gone, so it holds a reference it can
        // test instead of a raw pointer.
        platform::Ref<platform::MeshRenderer> ref(renderer);
        _fadeTween = platform::Tweens::FadeMaterial(*renderer, 1, parameters.FadeInDuration()).OnComplete([ref] {
            if (ref) ref->SetAlpha(1);
        });
    }
    _isHided = false;
}

void FadeableRenderer::Reset() { _renderer = Node().GetComponentInChildren<platform::MeshRenderer>(true); }

void FadeableRenderer::VisitFields(platform::FieldVisitor& v) {
    v.Field("_renderer", _renderer);
    v.Field("parameters", parameters);
}

SQUAD_REGISTER_TYPE(FadeableParameters);
SQUAD_REGISTER_COMPONENT(FadeableRenderer);
SQUAD_REGISTER_OPERATION(FadeableRenderer, "FadeIn", &FadeableRenderer::FadeIn);
SQUAD_REGISTER_OPERATION(FadeableRenderer, "FadeOut", &FadeableRenderer::FadeOut);

}  // namespace gameplay
