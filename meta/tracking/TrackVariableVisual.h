#pragma once
// An example view of a tracked variable: a text label on the same node shows the record of
// Variable as "current:{0} \nmax:{1} \nall sum:{2}" (integer current, maximum and increases),
// when it first starts and after every change of that record while enabled. Logs
// "data not found!" when the record does not exist at start.
#include "framework/events/DisposeContainer.h"
#include "meta/tracking/TrackingVariable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace meta {

class TrackVariableVisual : public platform::Component {
public:
    TrackingVariable Variable;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void Show(const VariableData& data);

    platform::Ref<platform::Text> _text;
    framework::DisposeContainer _subscription;
};

}  // namespace meta
