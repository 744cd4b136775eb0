#pragma once
// Content validation of the actions of a scene tree: settings that cannot work (a negative delay
// or cool-down, a chance beyond 0 to 100, an empty random choice, a spawn without template …) and
// actions that fire themselves again before their Fire returns (a series listing itself, two
// toggles firing each other): such a loop never ends. A delayed or once-only action breaks a loop.
// Nothing runs; inactive nodes are checked as well.
#include <string>
#include <vector>

namespace platform {
class Component;
class SceneNode;
}  // namespace platform

namespace framework {

struct ActionWiringIssue {
    const platform::SceneNode* node = nullptr;
    const platform::Component* component = nullptr;
    std::string field;  // the field of the component ("_actions/2"), or empty
    std::string message;
};

std::vector<ActionWiringIssue> CheckActionWiring(const platform::SceneNode& root);

}  // namespace framework
