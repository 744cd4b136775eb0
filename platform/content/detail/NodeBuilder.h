#pragma once
// Internal: building node trees from content JSON into a staging scene, and cloning trees.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"

namespace platform {
class Template;
}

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

// The same build a slice at a time, for loads spread over frames. Work is counted in units: a
// node created, or a component's fields read (all nodes come first, so references resolve
// anywhere in the file). The JSON must outlive the builder. Step throws ContentError at the
// fault; destroying the builder leaves nothing behind.
class TreeBuilder {
public:
    TreeBuilder(const std::vector<const nlohmann::ordered_json*>& roots, const std::vector<std::string>& paths,
                const std::string& file, bool templateMode);
    ~TreeBuilder();
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // Does up to `budget` units (at least one); true once the tree is complete.
    bool Step(int budget);
    // Units done so far and in all (counted from the JSON up front; done never exceeds it).
    int UnitsDone() const;
    int UnitsTotal() const;
    // The finished tree (once Step returned true).
    BuiltTree Take();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A template made of a tree built in template mode (its single root); `name` as in Template.
std::shared_ptr<Template> TemplateFromTree(BuiltTree tree, const std::string& name);

// The template paths a node tree refers to ("template" members), each once, in file order.
std::vector<std::string> TemplateReferences(const nlohmann::ordered_json& node);

// Clones `src` (and subtree) as an inactive root of `staging`; returns the copy. `activeSelf`
// receives the source's own flag (the copy's root is left inactive).
SceneNode* CloneTree(const SceneNode& src, Scene& staging, bool& activeSelf);

}  // namespace platform::detail
