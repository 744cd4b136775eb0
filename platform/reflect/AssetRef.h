#pragma once
// A reference to an asset by its path below the content root ("Configs/LevelsConfig",
// "Levels/Level1"), with or without the ".json" extension. The asset is loaded through
// Resources on first Get() and kept by the handle.
#include <memory>
#include <string>
#include <utility>

namespace platform {

class AssetRefBase {
public:
    AssetRefBase() = default;
    explicit AssetRefBase(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); cached_.reset(); }
    bool Empty() const { return path_.empty(); }

protected:
    std::string path_;
    mutable std::shared_ptr<void> cached_;
};

template <class T>
class AssetRef : public AssetRefBase {
public:
    using AssetRefBase::AssetRefBase;
    // The asset, or nullptr when the path is empty or nothing is there.
    // Throws ContentError when the file exists but is broken.
    std::shared_ptr<T> Get() const;
    T* operator->() const { return Get().get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace platform

#include "platform/resources/Resources.h"

namespace platform {

template <class T>
std::shared_ptr<T> AssetRef<T>::Get() const {
    if (path_.empty()) return nullptr;
    if (!cached_) cached_ = Resources::Load<T>(path_);
    return std::static_pointer_cast<T>(cached_);
}

}  // namespace platform
