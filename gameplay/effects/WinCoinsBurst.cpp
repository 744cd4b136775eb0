/*
 * Waits for the level above this node to be won, then places a target at the coin counter, hands
 * it to the pull and starts the effect, once. Later frames only move that target, and only while
 * the effect plays.
 */
#include "gameplay/effects/WinCoinsBurst.h"

#include "gameplay/session/Level.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace gameplay {

using platform::Vec3;

bool WinCoinsBurst::CounterPoint(Vec3& out) const {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return false;
    for (platform::Scene* scene : platform::SceneManager::LoadedScenes()) {
        platform::SceneNode* counter = scene->Find(_counterPath);
        if (!counter) continue;
        const auto* rect = counter->GetComponent<platform::RectTransform>();
        // A match without a rectangle does not end the search; the next loaded scene is tried.
        if (!rect) continue;
        const platform::Vec2 centre = rect->ScreenRect().Center();
        out = camera->ScreenToWorldPoint({centre.x, centre.y, _depth});
        return true;
    }
    return false;
}

void WinCoinsBurst::LateUpdate() {
    if (!played_) {
        const Level* level = Node().GetComponentInParent<Level>();
        if (!level || !level->IsWin()) return;
        // Set before the checks, so a missing part is warned about once and not tried again each
        // frame.
        played_ = true;
        Vec3 point;
        if (!_effect || !_pull || !CounterPoint(point)) {
            platform::Log::Warning("WinCoinsBurst: no effect or coin counter", this);
            return;
        }
        target_ = platform::SceneNode::Create("CoinsTarget", &Node());
        // Placed and handed over before Play, so the pull has its goal when the burst starts.
        target_->SetPosition(point);
        _pull->SetTarget(target_.Get());
        _effect->Play();
        return;
    }
    Vec3 point;
    // If the counter or camera is gone, the target stays at its last point.
    if (target_ && _effect && _effect->IsPlaying() && CounterPoint(point)) target_->SetPosition(point);
}

void WinCoinsBurst::VisitFields(platform::FieldVisitor& v) {
    v.Field("_effect", _effect);
    v.Field("_pull", _pull);
    v.Field("_counterPath", _counterPath);
    v.Field("_depth", _depth);
}

SQUAD_REGISTER_COMPONENT(WinCoinsBurst);

}  // namespace gameplay
