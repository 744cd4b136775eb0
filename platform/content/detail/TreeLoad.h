#pragma once
// Internal: a node tree loaded from one content file over several frames, for the asynchronous
// scene and template loads. The work is counted in units, so progress tells how much is done and
// a frame's share of it is bounded:
//   - reading and parsing a file counts kFileUnits: the tree's own file first, then each template
//     it refers to that is not loaded yet (loaded into the resource cache);
//   - then every node created and every component's fields read count one (see TreeBuilder).
// The units are known once the file is parsed; before that the load counts its file alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/detail/NodeBuilder.h"

namespace platform::detail {

// Work done per frame by an asynchronous load, and what reading one file weighs in it.
inline constexpr int kLoadUnitsPerFrame = 64;
inline constexpr int kFileUnits = 8;

class TreeLoad {
public:
    // Picks the roots out of the parsed file (and checks its shape); throws ContentError.
    using RootsOf = std::function<void(const nlohmann::ordered_json& doc, std::vector<const nlohmann::ordered_json*>& roots,
                                       std::vector<std::string>& paths)>;

    // `fullPath`: the file on disk; `name`: what errors call it; `templateMode` as in BuildTree.
    TreeLoad(std::string fullPath, std::string name, bool templateMode, RootsOf rootsOf);
    ~TreeLoad();
    TreeLoad(const TreeLoad&) = delete;
    TreeLoad& operator=(const TreeLoad&) = delete;

    // Does up to `budget` units of work (always some); true once the tree is built. Throws
    // ContentError from the step that meets the fault.
    bool Step(int budget = kLoadUnitsPerFrame);
    // Units done over units known, 0..1; never goes back.
    float Progress() const;
    // The finished tree (once Step returned true).
    BuiltTree Take();

private:
    std::string fullPath_, name_;
    bool templateMode_;
    RootsOf rootsOf_;
    bool parsed_ = false;
    nlohmann::ordered_json doc_;
    std::vector<std::string> templates_;  // referred to and not loaded when the file was parsed
    size_t nextTemplate_ = 0;
    std::unique_ptr<TreeBuilder> builder_;
    int fileUnitsDone_ = 0;
};

}  // namespace platform::detail
