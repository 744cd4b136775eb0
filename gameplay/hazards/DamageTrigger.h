#pragma once
// A damage volume (on a node with a trigger collider): every squad unit entering it loses one
// hit point. Staying inside costs nothing more; only entering again does.
#include "platform/core/Component.h"

namespace gameplay {

class DamageTrigger : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace gameplay
