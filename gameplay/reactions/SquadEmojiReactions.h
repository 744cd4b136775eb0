#pragma once
// Flashes an emoji bubble over the squad when the level is won and over a unit where it dies.
// The bubble is a node (a world-space canvas with an emoji shower) that this component moves to
// the spot before asking the shower for the key.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "ui/emoji/EmojiViews.h"

namespace gameplay {

class PlayerUnits;
class Level;

class SquadEmojiReactions : public platform::Component {
public:
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<PlayerUnits> _units;
    platform::Ref<ui::EmojiShowerBase> _shower;
    platform::Ref<platform::SceneNode> _bubble;
    std::string _winKey = "Win";
    std::string _deathKey = "Dead";
    float _height = 2.2f;  // metres above the spot

private:
    void Flash(platform::Vec3 spot, const std::string& key);

    std::vector<platform::Vec3> _lastPositions;  // of each unit of the list, while alive
    std::vector<bool> _alive;
    bool _winShown = false;
    bool _failed = false;
};

}  // namespace gameplay
