#pragma once
// A component's reference to a meta asset: authored in content as a path (an AssetRef, loaded on
// first use) or handed over by code (Set), whichever came last. Copies of a template load the
// authored path again; an asset set by code stays with the component it was set on.
#include <memory>
#include <utility>

#include "platform/reflect/AssetRef.h"

namespace meta {

template <class T>
class AssetHandle {
public:
    // The asset, or nullptr when none is set or the path names nothing.
    std::shared_ptr<T> Get() const {
        if (!_asset && !_ref.Empty()) _asset = _ref.Get();
        return _asset;
    }
    void Set(std::shared_ptr<T> asset) {
        _asset = std::move(asset);
        _ref.SetPath({});
    }
    // The authored path, for VisitFields.
    platform::AssetRef<T>& Path() { return _ref; }

private:
    platform::AssetRef<T> _ref;
    mutable std::shared_ptr<T> _asset;
};

}  // namespace meta
