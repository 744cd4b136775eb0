#pragma once
// Destroys its node `_delay` seconds of scaled game time after it first started.
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class AutoDestroy : public platform::Component {
public:
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    float _delay = 0.4f;  // seconds

private:
    float elapsed_ = 0;
};

}  // namespace gameplay
