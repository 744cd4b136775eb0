#pragma once
// The finish volume (on a node with a trigger collider): a squad unit entering it wins the level.
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class LevelFinish : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void VisitFields(platform::FieldVisitor& v) override;

    float _winDelay = 2.0f;  // seconds, passed to Level::WinLevel
};

}  // namespace gameplay
