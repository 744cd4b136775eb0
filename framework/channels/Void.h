#pragma once
// The empty value handed to argument-less event assets and their listeners. The general-purpose
// assets (VoidEvent) use framework::Void; the assets of the event-module integration
// (VoidGameEvent) use framework::integration::Void, so the two families never mix by accident.
namespace framework {

struct Void {
    bool operator==(const Void&) const = default;
};

namespace integration {
struct Void {
    bool operator==(const Void&) const = default;
};
}  // namespace integration

}  // namespace framework
