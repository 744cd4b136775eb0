/*
 * Exposes the emoji library's fields to the reflection visitor, registers its types and hands the
 * entries out through the read-only interface.
 */
#include "ui/emoji/EmojiData.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void EmojiObject::VisitFields(platform::FieldVisitor& v) {
    v.Field("Key", _key);
    v.Field("Sprites", _sprites);
}

// Iterates by reference, so the pointers aim into `_emojis` itself; adding or removing entries
// there can leave them dangling.
std::vector<const IEmojiData*> EmojiConfig::GetAllEmojis() const {
    std::vector<const IEmojiData*> all;
    all.reserve(_emojis.size());
    for (const EmojiObject& emoji : _emojis) all.push_back(&emoji);
    return all;
}

void EmojiConfig::VisitFields(platform::FieldVisitor& v) { v.Field("_emojis", _emojis); }

SQUAD_REGISTER_TYPE(ui::EmojiObject);
SQUAD_DATA_ASSET(ui::EmojiObject);
SQUAD_CONFIG(ui::EmojiConfig);

}  // namespace ui
