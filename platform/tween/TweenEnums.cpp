// Content names of the tween enumerations, for settings such as a tween's ease and clock.
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

// Ease names come from EaseName instead of a list here, so content and code share one spelling.
SQUAD_DETAIL_REGISTRAR([] {
    ::platform::EnumInfo info;
    info.type = typeid(::platform::Ease);
    // The loop counts from 0 to Custom inclusive, so it relies on Ease having consecutive values
    // with Custom last. An enumerator placed after Custom would get no content name, and a gap
    // would register a value that has no enumerator.
    for (int i = 0; i <= static_cast<int>(::platform::Ease::Custom); ++i)
        info.members.emplace_back(i, std::string(::platform::EaseName(static_cast<::platform::Ease>(i))));
    ::platform::TypeRegistry::RegisterEnum(std::move(info));
});
SQUAD_REGISTER_ENUM(platform::LoopType, {platform::LoopType::Restart, "Restart"}, {platform::LoopType::Yoyo, "Yoyo"},
                    {platform::LoopType::Incremental, "Incremental"});
SQUAD_REGISTER_ENUM(platform::UpdateType, {platform::UpdateType::Normal, "Normal"},
                    {platform::UpdateType::Unscaled, "Unscaled"});
SQUAD_REGISTER_ENUM(platform::RotateMode, {platform::RotateMode::Shortest, "Shortest"},
                    {platform::RotateMode::Full, "Full"});
