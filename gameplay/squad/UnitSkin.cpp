/*
 * Paints a unit's mesh parts in the colours of the globally selected skin. Start paints once;
 * after that Update compares a revision counter each frame and repaints only when it differs from
 * the one last seen.
 */
#include "gameplay/squad/UnitSkin.h"

#include "flow/stats/GlobalParameters.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void UnitSkinLook::VisitFields(platform::FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("main", main);
    v.Field("light", light);
    v.Field("dark", dark);
}

// The pointer leads into _looks, so it holds only until that vector changes. Of two looks with the
// same id the first wins.
const UnitSkinLook* UnitSkin::LookFor(int32_t skinId) const {
    for (const UnitSkinLook& look : _looks)
        if (look.ID == skinId) return &look;
    return _looks.empty() ? nullptr : &_looks.front();
}

void UnitSkin::Start() { Wear(); }

void UnitSkin::Update() {
    if (flow::GlobalParameters::SkinRevision() != _seenRevision) Wear();
}

void UnitSkin::Wear() {
    // Recorded before the look is searched, so a unit without looks does not try again every
    // frame.
    _seenRevision = flow::GlobalParameters::SkinRevision();
    const UnitSkinLook* look = LookFor(flow::GlobalParameters::SkinID());
    if (!look) return;
    // Alpha stays the renderer's own: a fading or bursting unit keeps its fade.
    auto paint = [](const std::vector<platform::Ref<platform::MeshRenderer>>& parts, platform::Color colour) {
        for (const auto& ref : parts)
            if (platform::MeshRenderer* r = ref.Get()) r->SetColor({colour.r, colour.g, colour.b, r->GetAlpha()});
    };
    paint(_mainParts, look->main);
    paint(_lightParts, look->light);
    paint(_darkParts, look->dark);
}

void UnitSkin::VisitFields(platform::FieldVisitor& v) {
    v.Field("_looks", _looks);
    v.Field("_mainParts", _mainParts);
    v.Field("_lightParts", _lightParts);
    v.Field("_darkParts", _darkParts);
}

}  // namespace gameplay

SQUAD_REGISTER_COMPONENT(gameplay::UnitSkin);
