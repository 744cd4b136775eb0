/*
 * Rebuilds the divider marks of a bar from a count, discarding the previous set first, so a count
 * of zero just clears it.
 */
#include "gameplay/effects/FillingBarZones.h"

#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

float FillingBarZones::SetLines(int count) {
    for (auto& line : inGame)
        if (line) line->Destroy();
    inGame.clear();
    const float result = 1.0f / static_cast<float>(count + 1);
    if (count <= 0) return result;
    if (!LeftBoard || !RightBoard || !prefabLine) {
        platform::Log::Warning("FillingBarZones: boards or line missed!", this);
        return result;
    }
    const Vec3 left = LeftBoard->LocalPosition();
    // Count 3 gives 0.25: boards 8 apart make a step of 2, with marks 2, 4 and 6 from the left
    // board.
    const float step = result * Vec3::Distance(left, RightBoard->LocalPosition());
    for (int i = 1; i <= count; ++i) {
        platform::SceneNode* line = platform::Instantiate(*prefabLine, &Node());
        // The distance runs along x alone, so the marks fit boards that differ only in x, the
        // right one at the larger x.
        line->SetLocalPosition({left.x + step * static_cast<float>(i), left.y, 0});
        inGame.emplace_back(line);
        line->SetActive(true);
    }
    return result;
}

void FillingBarZones::VisitFields(platform::FieldVisitor& v) {
    v.Field("LeftBoard", LeftBoard);
    v.Field("RightBoard", RightBoard);
    v.Field("prefabLine", prefabLine);
}

SQUAD_REGISTER_COMPONENT(FillingBarZones);

}  // namespace gameplay
