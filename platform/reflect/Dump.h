#pragma once
// A readable, indented dump of a node tree with its components and their fields (debugging).
#include <string>

namespace platform {

class SceneNode;
class Scene;

std::string DumpTree(const SceneNode& node);
std::string DumpScene(const Scene& scene);

}  // namespace platform
