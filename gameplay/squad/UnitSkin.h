#pragma once
// Dresses a unit in the selected skin (the SkinID player parameter, set by the shop when a skin is
// bought or chosen): each look gives the colours of the unit's main, light and dark parts. A unit
// follows a change made while it is in play (the shop opens over a running level). An id without
// a look wears the first look.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay {

struct UnitSkinLook {
    int32_t ID = 0;
    platform::Color main = platform::Color::White();
    platform::Color light = platform::Color::White();
    platform::Color dark = platform::Color::White();
    void VisitFields(platform::FieldVisitor& v);
};

class UnitSkin : public platform::Component {
public:
    std::vector<UnitSkinLook> _looks;
    std::vector<platform::Ref<platform::MeshRenderer>> _mainParts;   // body, head
    std::vector<platform::Ref<platform::MeshRenderer>> _lightParts;  // belly
    std::vector<platform::Ref<platform::MeshRenderer>> _darkParts;   // feet

    // The look worn for a skin id: its own, else the first; null without looks.
    const UnitSkinLook* LookFor(int32_t skinId) const;

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void Wear();
    unsigned _seenRevision = 0;
};

}  // namespace gameplay
