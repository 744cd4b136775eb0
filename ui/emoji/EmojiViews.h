#pragma once
// Emoji presentation: views that show an entry's picture, and showers that flash a keyed emoji.
#include <random>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "ui/emoji/EmojiData.h"
#include "ui/screens/ViewBase.h"

namespace ui {

class EmojiViewBase : public ViewBase {
public:
    virtual void UpdateEmoji(const IEmojiData* emojiData) = 0;
};

// Puts a uniformly random picture of the entry into `_image` (no picture for an empty list).
class EmojiImageView : public EmojiViewBase {
public:
    void UpdateEmoji(const IEmojiData* emojiData) override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Image> _image;

private:
    std::mt19937 random_{std::random_device{}()};
};

class EmojiShowerBase : public platform::Component {
public:
    virtual void TryShow(const std::string& key) = 0;
};

// Shows the emoji with the view root's show effect and hides it as soon as that ends. While a
// cycle runs, a new key swaps the picture without starting another cycle (the shown root ignores
// TryShow). `_locked` is a setting that scene logic may hold: a locked shower ignores keys; the
// end of a cycle clears it.
class EmojiCanvasShower : public EmojiShowerBase {
public:
    void TryShow(const std::string& key) override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<EmojiViewBase> _view;
    bool _locked = false;
};

// Checks the key only; it shows nothing.
class EmojiSpawner : public EmojiShowerBase {
public:
    void TryShow(const std::string& key) override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<EmojiImageView> _prefab;
    platform::Ref<platform::SceneNode> _origin;
};

}  // namespace ui
