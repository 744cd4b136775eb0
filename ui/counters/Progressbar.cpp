/*
 * Sizes a bar along x from a point count and leaves y and z alone. SetupProgressbar stores the
 * maximum before calling UpdateProgressbar, which divides by it. While the maximum is 0, an update
 * only switches the background.
 */
#include "ui/counters/Progressbar.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void Progressbar::Start() {
    if (platform::SceneNode* node = bar.Get()) initBarScale = node->LocalScale();
}

void Progressbar::SetupProgressbar(float newMaxPoints, float newCurPoints) {
    if (newMaxPoints == maxPoints) return;
    maxPoints = newMaxPoints;
    if (newCurPoints == -1) newCurPoints = maxPoints;
    curPoints = newCurPoints;
    UpdateProgressbar(curPoints);
}

void Progressbar::UpdateProgressbar(float points) {
    if (platform::SceneNode* background = barBg.Get()) background->SetActive(points > 0);
    if (maxPoints == 0) return;
    curPoints = points;
    platform::SceneNode* node = bar.Get();
    if (!node) return;
    node->SetActive(points != 0 && points != -1);
    float fraction = points / maxPoints;
    // Scales from the stored starting size, not the current one, so repeated updates do not
    // compound: with a starting x of 2, 5 of 10 points gives 1.
    float x = initBarScale.x * (fraction == 0 ? 0.1f : fraction);
    if (x <= 0) return;
    platform::Vec3 scale = node->LocalScale();
    node->SetLocalScale({x, scale.y, scale.z});
}

void Progressbar::VisitFields(platform::FieldVisitor& v) {
    v.Field("bar", bar);
    v.Field("barBg", barBg);
    v.Field("initBarScale", initBarScale);
    v.Field("maxPoints", maxPoints);
    v.Field("curPoints", curPoints);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::Progressbar);
