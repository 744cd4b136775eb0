#pragma once
// Marks the player's root; Instance is the one enabled last. The game flow hands it to its level
// generators; level play (a booster) tells the player's body by it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace gameplay {

class SinglePlayer : public platform::Component {
public:
    static SinglePlayer* Instance() { return _instance.Get(); }
    void OnEnable() override { _instance = this; }

private:
    static inline platform::Ref<SinglePlayer> _instance;
};

}  // namespace gameplay
