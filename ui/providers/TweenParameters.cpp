/*
 * Exposes tween settings to reflection, applies them to tweens, and registers the names by which
 * content refers to clocks and easings.
 */
#include "ui/providers/TweenParameters.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void TweenParameters::VisitFields(platform::FieldVisitor& v) { v.Field("Duration", Duration); }

void ExtendedTweenParameters::VisitFields(platform::FieldVisitor& v) {
    TweenParameters::VisitFields(v);
    v.Field("Update", Update);
    v.Field("Ease", Ease);
}

void ExtendedTweenParameters::ApplyTo(platform::Tween& tween) const {
    // Duration is not applied here, because the effects already pass it when they create the
    // tween.
    tween.SetUpdate(Update).SetEase(Ease);
}

}  // namespace ui

// Content names of the tween clock and of the easing curves (the tween module's own names).
SQUAD_REGISTER_ENUM(platform::UpdateType, {platform::UpdateType::Normal, "Normal"},
                    {platform::UpdateType::Unscaled, "Unscaled"});

namespace {
const ::platform::detail::Registrar kEaseNames([] {
    platform::EnumInfo info;
    info.type = typeid(platform::Ease);
    // Walks the enum by integer value with both ends included, so a curve is registered only if
    // its value lies between Unset and Custom, and the values in that range must have no gaps.
    for (int e = static_cast<int>(platform::Ease::Unset); e <= static_cast<int>(platform::Ease::Custom); ++e)
        info.members.emplace_back(e, std::string(platform::EaseName(static_cast<platform::Ease>(e))));
    platform::TypeRegistry::RegisterEnum(std::move(info));
});
}  // namespace
