#pragma once
// Selection responses and the outline holder they switch.
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "sensing/selection/SelectionInterfaces.h"

namespace sensing {

// Holds the outline effect of a selectable object; switches it off when first started, so
// outlines show only while selected.
class OutlineSaver : public platform::Component {
public:
    platform::Outline* Outline() const { return _outline.Get(); }
    // Takes the first outline effect on this node or its descendants (the editor's reset).
    void Reset();
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Outline> _outline;
};

// Logs "<name> selected" and "<name> deselected".
class DebugSelectionResponse : public platform::Component, public ISelectionResponse {
public:
    void OnSelect(platform::SceneNode& node) override;
    void OnDeselect(platform::SceneNode& node) override;
};

// Enables the node's OutlineSaver outline on select, disables it on deselect; other nodes are
// ignored.
class OutlineSelectionResponse : public platform::Component, public ISelectionResponse {
public:
    void OnSelect(platform::SceneNode& node) override;
    void OnDeselect(platform::SceneNode& node) override;
};

}  // namespace sensing
