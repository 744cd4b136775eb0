/*
 * Offers two ways to turn a ray into a selected node: a physics hit filtered by tag, or the listed
 * object whose direction lies closest to the ray. Each Check clears the former result first, so a
 * miss leaves no selection.
 */
#include "sensing/selection/Selectors.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

using platform::Vec3;

void RayCastBasedTagSelector::Check(const platform::Ray& ray) {
    _selection = nullptr;
    auto hit = platform::Physics::Raycast(ray);
    if (!hit) return;
    // The rigidbody's node takes precedence over the hit node, so the tag belongs on the body.
    platform::SceneNode* node = hit->rigidbody ? &hit->rigidbody->Node() : hit->node;
    if (node && node->CompareTag(_selectableTag)) _selection = node;
}

void RayCastBasedTagSelector::VisitFields(platform::FieldVisitor& v) { v.Field("_selectableTag", _selectableTag); }

void Selectable::VisitFields(platform::FieldVisitor& v) { v.Field("LookPercentage", LookPercentage); }

void ResponsiveSelector::Check(const platform::Ray& ray) {
    _selection = nullptr;
    float best = 0;
    const Vec3 direction = ray.direction.Normalized();
    for (const platform::Ref<Selectable>& ref : _selectables) {
        Selectable* s = ref.Get();
        if (!s) continue;
        // The dot product of unit vectors is the cosine of the angle between them: 1 straight
        // ahead, 0 at a right angle. Distance and obstacles play no part.
        float d = Vec3::Dot(direction, (s->Node().Position() - ray.origin).Normalized());
        s->LookPercentage = d;
        // Since `best` starts at 0, objects beside or behind the ray are never chosen, even with a
        // negative threshold. Ties keep the earlier entry.
        if (d > best && d > _threshold) {
            _selection = &s->Node();
            best = d;
        }
    }
}

void ResponsiveSelector::Reset() {
    _selectables.clear();
    if (!platform::Engine::HasCurrent()) return;
    for (Selectable* s : platform::Engine::Current().FindObjectsOfType<Selectable>(true)) _selectables.emplace_back(s);
}

void ResponsiveSelector::VisitFields(platform::FieldVisitor& v) {
    v.Field("_selectables", _selectables);
    v.Field("_threshold", _threshold);
}

SQUAD_REGISTER_COMPONENT(RayCastBasedTagSelector);
SQUAD_REGISTER_COMPONENT(Selectable);
SQUAD_REGISTER_COMPONENT(ResponsiveSelector);

}  // namespace sensing
