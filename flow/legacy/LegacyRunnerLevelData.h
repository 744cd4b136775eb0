#pragma once
// Level data of the legacy runner: the run's length, the chunks it is built from and its look.
//
//     { "$type": "LegacyRunnerLevelData", "distance": 50,
//       "LevelElements": { "randomOrder": false, "startElement": "Prefabs/Start",
//                          "finishElement": "Prefabs/Finish", "gameElements": ["Prefabs/A"] },
//       "view": { "Sky": { "Enabled": true, "Material": { "color": "#88AAFF" } } } }
#include "flow/levels/LevelDataBase.h"
#include "gameplay/session/LevelElements.h"
#include "meta/visual/SceneLookParameters.h"

namespace flow {

struct PlayerParameters {
    bool godMode = false;  // carried for the level's tools; nothing in the flow reads it
    void VisitFields(platform::FieldVisitor& v);
};

struct GameViewParameters {
    meta::SkyParameters Sky;
    meta::FogParameters Fog;
    void VisitFields(platform::FieldVisitor& v);
};

class LegacyRunnerLevelData : public LevelDataBase {
public:
    float distance = 50;  // length of the run along +z
    PlayerParameters player;
    gameplay::LevelElementsData LevelElements;
    GameViewParameters view;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace flow
