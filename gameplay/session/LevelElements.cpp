/*
 * Lists the stored fields of a runner level's element records and components, and links a view to
 * the GameElement on its own node as it wakes.
 */
#include "gameplay/session/LevelElements.h"

#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void LevelElementsData::VisitFields(platform::FieldVisitor& v) {
    v.Field("randomOrder", randomOrder);
    v.Field("startElement", startElement);
    v.Field("finishElement", finishElement);
    v.Field("gameElements", gameElements);
}

void GameElement::VisitFields(platform::FieldVisitor& v) {
    v.Field("_point", _point);
    v.Field("_size", _size);
    v.Field("_gizmosColor", _gizmosColor);
}

// Element() is null until this has run, and afterwards too if the node has no GameElement.
void GameElementView::OnAwake() { _element = GetComponent<GameElement>(); }

void GameElementView::VisitFields(platform::FieldVisitor& v) { v.Field("_background", _background); }

SQUAD_REGISTER_TYPE(LevelElementsData);
SQUAD_REGISTER_COMPONENT(GameElement);
SQUAD_REGISTER_COMPONENT(GameElementView);

}  // namespace gameplay
