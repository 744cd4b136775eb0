#pragma once
// A button target that advances to the next visual variant (VisualManager::NextVisual); wire its
// "Switch" operation to a button's onClick.
#include "platform/core/Component.h"

namespace meta {

class VisualSwitcher : public platform::Component {
public:
    void Switch();
};

}  // namespace meta
