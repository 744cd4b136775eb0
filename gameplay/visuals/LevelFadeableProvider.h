#pragma once
// The fadeable renderers of a level, for its FadeableController.
#include "gameplay/visuals/ComponentProvider.h"
#include "gameplay/visuals/FadeableRenderer.h"

namespace gameplay {

class LevelFadeableProvider : public ComponentProvider<FadeableRenderer> {
public:
    void VisitFields(platform::FieldVisitor& v) override;  // "Components"
};

}  // namespace gameplay
