#pragma once
// The handles a walk over nodes or components visits, taken before it runs any callback (see the
// tree-change rule in platform/core/Lifecycle.h). Snapshots nest (a callback starts another walk):
// each takes a segment at the end of one shared buffer and gives it back when it ends, so walks
// allocate nothing once the buffer has grown. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace platform::detail {

class WalkSnapshot {
public:
    template <class T>
    explicit WalkSnapshot(const std::vector<std::unique_ptr<T>>& owned) : begin_(Buffer().size()) {
        std::vector<Ref<Object>>& buffer = Buffer();
        for (const auto& p : owned) buffer.emplace_back(static_cast<Object*>(p.get()));
        end_ = buffer.size();
    }
    ~WalkSnapshot() { Buffer().resize(begin_); }
    WalkSnapshot(const WalkSnapshot&) = delete;
    WalkSnapshot& operator=(const WalkSnapshot&) = delete;

    size_t Size() const { return end_ - begin_; }
    // The i-th object of the snapshot while it is still in memory (its destruction may be
    // pending), or nullptr once it was freed.
    template <class T>
    T* At(size_t i) const {
        return static_cast<T*>(Buffer()[begin_ + i].GetEvenIfDestroyed());
    }

private:
    static std::vector<Ref<Object>>& Buffer() {
        static std::vector<Ref<Object>> buffer;
        return buffer;
    }
    size_t begin_;
    size_t end_;
};

}  // namespace platform::detail
