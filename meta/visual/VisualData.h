#pragma once
// One visual variant: a whole look of the scene chosen from VisualConfig. Its identity is the
// asset itself (content "Meta/Visuals/<Name>.json"); scene objects tagged with it (VisualVariant)
// show only while it is selected. Besides that identity a variant may carry the sky and fog the
// scene takes while it is selected (VisualLook applies them); both are off by default.
#include "meta/assets/MetaAsset.h"
#include "meta/visual/SceneLookParameters.h"

namespace meta {

class VisualData : public MetaAsset {
public:
    SkyParameters Sky;
    FogParameters Fog;

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
