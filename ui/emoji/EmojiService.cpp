/*
 * Groups library entries by key and draws one at random for a lookup. The default constructor
 * first copies the configuration's entries into `owned_`, while the other one keeps the caller's
 * pointers, so those entries must outlive the service. A process-wide slot holds the service in
 * use.
 */
#include "ui/emoji/EmojiService.h"

#include <memory>

namespace ui {

EmojiService::EmojiService() {
    EmojiConfig* config = EmojiConfig::Instance();
    if (!config) throw std::runtime_error(framework::ObjectConfig<>::NotAConfigMessage(typeid(EmojiConfig)));
    const std::vector<const IEmojiData*> all = config->GetAllEmojis();
    // The full capacity is taken up front: a reallocation while filling would invalidate the
    // `owned_` addresses gathered in `copies`.
    owned_.reserve(all.size());
    std::vector<const IEmojiData*> copies;
    for (const IEmojiData* emoji : all) {
        owned_.emplace_back(emoji->Key(), emoji->Sprites());
        copies.push_back(&owned_.back());
    }
    Read(copies);
}

EmojiService::EmojiService(const std::vector<const IEmojiData*>& library) { Read(library); }

void EmojiService::Read(const std::vector<const IEmojiData*>& library) {
    for (const IEmojiData* emoji : library) {
        if (!emoji) continue;
        // operator[] creates the group on a key's first entry, so no stored group is empty.
        _nameToSpriteList[emoji->Key()].push_back(emoji);
    }
    _isInitialized = true;
}

const IEmojiData* EmojiService::GetRandomEmoji(const std::string& key) {
    if (!_isInitialized) return nullptr;
    auto it = _nameToSpriteList.find(key);
    if (it == _nameToSpriteList.end() || it->second.empty()) return nullptr;
    // Both bounds are inclusive, so three entries give indexes 0 to 2; the empty check above keeps
    // size() - 1 from wrapping.
    std::uniform_int_distribution<size_t> pick(0, it->second.size() - 1);
    return it->second[pick(random_)];
}

bool EmojiService::TryGetEmoji(const std::string& key, const IEmojiData*& emoji) {
    emoji = nullptr;
    if (!_isInitialized || !_nameToSpriteList.contains(key)) return false;
    emoji = GetRandomEmoji(key);
    return true;
}

namespace {

std::unique_ptr<IEmojiService>& Slot() {
    static std::unique_ptr<IEmojiService> service;
    return service;
}

}  // namespace

IEmojiService& EmojiManager::Service() {
    if (!Slot()) Slot() = std::make_unique<EmojiService>();
    return *Slot();
}

void EmojiManager::SetService(std::unique_ptr<IEmojiService> service) { Slot() = std::move(service); }

}  // namespace ui
