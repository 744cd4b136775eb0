#pragma once
// A component's reference to an event asset: authored in content as an asset path, or handed
// over by code (Set), whichever came last. `Interface` is what the holder uses the asset as
// (the asset type itself, or an event contract such as IRegisteredEvent<Void>).
#include <memory>
#include <utility>

#include "platform/reflect/AssetRef.h"

namespace framework {

template <class Asset, class Interface = Asset>
class AssetLink {
public:
    // The asset, or null when none is set or the path names nothing.
    std::shared_ptr<Interface> Get() const {
        if (!_asset && !_path.Empty()) _asset = _path.Get();
        return _asset;
    }
    void Set(std::shared_ptr<Interface> asset) {
        _asset = std::move(asset);
        _path.SetPath({});
    }
    // The authored path, for VisitFields.
    platform::AssetRef<Asset>& Path() { return _path; }

private:
    platform::AssetRef<Asset> _path;
    mutable std::shared_ptr<Interface> _asset;
};

}  // namespace framework
