#pragma once
// Looks emoji up by key: the library is grouped by key once, when the service is made (several
// entries may share a key), and a lookup hands out a uniformly random entry of the key.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/emoji/EmojiData.h"

namespace ui {

class IEmojiService {
public:
    virtual ~IEmojiService() = default;
    virtual bool TryGetEmoji(const std::string& key, const IEmojiData*& emoji) = 0;
};

class EmojiService : public IEmojiService {
public:
    // Reads EmojiConfig::Instance() (its lookup error reaches the caller when it is missing). The
    // entries are copied: the service outlives a configuration taken out of use.
    EmojiService();
    // Reads the given library entries, in order.
    explicit EmojiService(const std::vector<const IEmojiData*>& library);

    bool TryGetEmoji(const std::string& key, const IEmojiData*& emoji) override;
    // A random entry of the key, or none.
    const IEmojiData* GetRandomEmoji(const std::string& key);

private:
    void Read(const std::vector<const IEmojiData*>& library);

    std::vector<EmojiEntry> owned_;
    bool _isInitialized = false;
    std::map<std::string, std::vector<const IEmojiData*>> _nameToSpriteList;
    std::mt19937 random_{std::random_device{}()};
};

// The process-wide emoji service, made on first use.
class EmojiManager {
public:
    static IEmojiService& Service();
    static bool TryGetEmoji(const std::string& name, const IEmojiData*& emojiData) {
        return Service().TryGetEmoji(name, emojiData);
    }
    // Replaces the service (tests, scenes with a library of their own); null goes back to the
    // default one, made again from the configuration on next use.
    static void SetService(std::unique_ptr<IEmojiService> service);
};

}  // namespace ui
