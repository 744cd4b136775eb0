#pragma once
// A component that hands out a list of components of one type, gathered in the editor from its
// node and the node's descendants (Reset) and kept with the scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"

namespace gameplay {

template <class T>
class ComponentProvider : public platform::Component {
public:
    virtual const std::vector<platform::Ref<T>>& Components() const { return _components; }
    // Editor reset: every T on this node and below, inactive ones too, in tree order.
    virtual void Reset() {
        _components.clear();
        for (T* c : Node().template GetComponentsInChildren<T>(true)) _components.push_back(c);
    }

protected:
    virtual void SetComponents(std::vector<platform::Ref<T>> components) { _components = std::move(components); }
    std::vector<platform::Ref<T>> _components;
};

}  // namespace gameplay
