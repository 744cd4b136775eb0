#pragma once
// Emoji library data: a key and its pictures (sprite paths below the content root).
#include <memory>
#include <string>
#include <vector>

#include "framework/config/DataAsset.h"
#include "framework/config/ObjectConfig.h"

namespace ui {

class IEmojiData {
public:
    virtual ~IEmojiData() = default;
    virtual const std::string& Key() const = 0;
    virtual const std::vector<std::string>& Sprites() const = 0;
};

// An authored library entry (a data asset of its own).
class EmojiObject : public framework::DataAsset, public IEmojiData {
public:
    EmojiObject() = default;
    EmojiObject(std::string key, std::vector<std::string> sprites)
        : _key(std::move(key)), _sprites(std::move(sprites)) {}
    const std::string& Key() const override { return _key; }
    const std::vector<std::string>& Sprites() const override { return _sprites; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::string _key;
    std::vector<std::string> _sprites;
};

// A plain value entry made from a key and pictures.
class EmojiEntry : public IEmojiData {
public:
    EmojiEntry(std::string key, std::vector<std::string> sprites) : key_(std::move(key)), sprites_(std::move(sprites)) {}
    const std::string& Key() const override { return key_; }
    const std::vector<std::string>& Sprites() const override { return sprites_; }

private:
    std::string key_;
    std::vector<std::string> sprites_;
};

// The emoji library, "Configs/EmojiConfig"; its entries are written inline.
class EmojiConfig : public framework::ObjectConfig<EmojiConfig> {
public:
    // The entries in library order; they live as long as the configuration.
    std::vector<const IEmojiData*> GetAllEmojis() const;
    void VisitFields(platform::FieldVisitor& v) override;

    std::vector<EmojiObject> _emojis;
};

}  // namespace ui
