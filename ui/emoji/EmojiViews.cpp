/*
 * Looks emoji up by key through EmojiManager and puts a picture on screen. EmojiCanvasShower hands
 * the found entry to its view, then runs the view root's show and hide effects as a chain of
 * callbacks. Chance comes in twice: the service picks an entry of the key, the image view a
 * picture of that entry.
 */
#include "ui/emoji/EmojiViews.h"

#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/emoji/EmojiService.h"

namespace ui {

void EmojiImageView::UpdateEmoji(const IEmojiData* emojiData) {
    platform::Image* image = _image.Get();
    if (!image) return;
    // A null entry counts as one without pictures: the old sprite is cleared rather than left
    // showing.
    if (!emojiData || emojiData->Sprites().empty()) {
        image->sprite.clear();
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, emojiData->Sprites().size() - 1);
    image->sprite = emojiData->Sprites()[pick(random_)];
}

void EmojiImageView::VisitFields(platform::FieldVisitor& v) {
    ViewBase::VisitFields(v);
    v.Field("_image", _image);
}

void EmojiCanvasShower::TryShow(const std::string& key) {
    if (_locked) return;
    const IEmojiData* found = nullptr;
    if (!EmojiManager::TryGetEmoji(key, found)) {
        platform::Log::Warning("Emoji not found!", this);
        return;
    }
    EmojiViewBase* view = _view.Get();
    if (!view) return;
    // The picture is set before the root check, so a view without a Root still changes its image
    // but runs no effect.
    view->UpdateEmoji(found);
    if (!view->Root) return;
    RootProvider* root = view->Root.get();
    // A root still shown from an earlier key ignores TryShow: the picture changes, no new cycle.
    platform::Ref<EmojiCanvasShower> self(this);
    // Hiding starts from the show callback and the lock is cleared from the hide callback; `self`
    // is resolved only then, and null skips the unlock.
    root->TryShow([root, self] {
        root->TryHide([self] {
            if (auto* shower = self.Get()) shower->_locked = false;
        });
    });
}

void EmojiCanvasShower::VisitFields(platform::FieldVisitor& v) { v.Field("_view", _view); }

void EmojiSpawner::TryShow(const std::string& key) {
    const IEmojiData* found = nullptr;
    if (!EmojiManager::TryGetEmoji(key, found)) platform::Log::Warning("Emoji not found!", this);
}

void EmojiSpawner::VisitFields(platform::FieldVisitor& v) {
    v.Field("_prefab", _prefab);
    v.Field("_origin", _origin);
}

SQUAD_REGISTER_COMPONENT(EmojiImageView);
SQUAD_REGISTER_COMPONENT(EmojiCanvasShower);
SQUAD_REGISTER_COMPONENT(EmojiSpawner);

}  // namespace ui
