/*
 * Turns selection notices into feedback, either a log line or an outline switched on the selected
 * node. The outline response keeps no state: it looks up the node's OutlineSaver on each notice,
 * and the saver supplies the effect to switch.
 */
#include "sensing/selection/Responses.h"

#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

namespace {

void SetOutline(platform::SceneNode& node, bool enabled) {
    // The saver must sit on the notified node itself; if it is absent or holds no outline, nothing
    // happens.
    if (auto* saver = node.GetComponent<OutlineSaver>())
        if (platform::Outline* outline = saver->Outline()) outline->SetEnabled(enabled);
}

}  // namespace

void OutlineSaver::Reset() { _outline = Node().GetComponentInChildren<platform::Outline>(true); }

void OutlineSaver::Start() {
    if (platform::Outline* outline = _outline.Get()) outline->SetEnabled(false);
}

// The field's key is "Outline", which differs from the member's name.
void OutlineSaver::VisitFields(platform::FieldVisitor& v) { v.Field("Outline", _outline); }

void DebugSelectionResponse::OnSelect(platform::SceneNode& node) { platform::Log::Info(node.Name() + " selected"); }
void DebugSelectionResponse::OnDeselect(platform::SceneNode& node) {
    platform::Log::Info(node.Name() + " deselected");
}

void OutlineSelectionResponse::OnSelect(platform::SceneNode& node) { SetOutline(node, true); }
void OutlineSelectionResponse::OnDeselect(platform::SceneNode& node) { SetOutline(node, false); }

SQUAD_REGISTER_COMPONENT(OutlineSaver);
SQUAD_REGISTER_COMPONENT(DebugSelectionResponse);
SQUAD_REGISTER_COMPONENT(OutlineSelectionResponse);

}  // namespace sensing
