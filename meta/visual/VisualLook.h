#pragma once
// Gives the scene the sky and fog of the selected visual variant: applied when the component
// first starts and after every change of the selection for as long as the component exists.
// A variant whose sky is disabled keeps the current sky; its fog settings always apply (a
// disabled fog switches the fog off). One per scene, usually beside the camera.
#include <memory>

#include "framework/events/DisposeContainer.h"
#include "meta/visual/VisualData.h"
#include "platform/core/Component.h"

namespace meta {

class VisualLook : public platform::Component {
public:
    // Applies `visual`'s sky and fog to the render settings (nothing for none).
    static void Apply(const std::shared_ptr<VisualData>& visual);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    framework::DisposeContainer _subscription;
};

}  // namespace meta
