#pragma once
// Internal: building node trees from content JSON into a staging scene, and cloning trees.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"

namespace platform::detail {

struct BuiltTree {
    std::unique_ptr<Scene> staging;  // outside the engine; every root is inactive
    std::vector<bool> rootActive;    // the authored flags of the roots
};

// Builds root nodes `roots[i]` (JSON path `paths[i]`). In template mode reference paths start
// below the single root ("." names the root); in scene mode they start with a root's name.
// Throws ContentError; nothing is left behind on failure.
BuiltTree BuildTree(const std::vector<const nlohmann::ordered_json*>& roots, const std::vector<std::string>& paths,
                    const std::string& file, bool templateMode);

// Clones `src` (and subtree) as an inactive root of `staging`; returns the copy. `activeSelf`
// receives the source's own flag (the copy's root is left inactive).
SceneNode* CloneTree(const SceneNode& src, Scene& staging, bool& activeSelf);

}  // namespace platform::detail
