#pragma once
// Builds a runner level from chunks along +z, driven by events:
//   GenerateEnumEM.Generate -> Generate()        GenerateEnumEM.Update -> UpdateInfinity()
//   MainEnumEvent.Clear     -> ClearLevel()      GenerateEnumEM.SetPlayer (SinglePlayer*) -> SetPlayer
//   MainEnumEvent.SetFinishPoint (SceneNode*)    -> SetFinishPoint
// Generate places the start chunk at the origin, then chunks end to end (each at its leading
// edge + half its length, lengths from GameElement::_size.z) until the finish: with randomOrder
// random middle chunks until the edge reaches `distance`, else the listed chunks in order, then
// the finish chunk, whose point is published as the finish point.
// Initialize(data) must have run before Generate; the generator's own OnGenerated/OnCleanUp do
// nothing (it is a LevelGenerator only so that the legacy manager accepts its data kind).
#include <random>
#include <vector>

#include "flow/legacy/LegacyRunnerLevelData.h"
#include "flow/legacy/LevelGenerator.h"
#include "framework/events/EventDisposal.h"
#include "gameplay/session/SinglePlayer.h"

namespace flow {

using SinglePlayer = gameplay::SinglePlayer;

class LegacyRunnerLevelGenerator : public LevelGenerator<LegacyRunnerLevelData> {
public:
    void Initialize(LegacyRunnerLevelData* data);
    void SetPlayer(SinglePlayer* player);
    void SetFinishPoint(platform::SceneNode* point);
    void Generate();
    // One streaming step (see the implementation notes in the source).
    void UpdateInfinity();
    // Destroys every placed chunk, then publishes SetFinishPoint with no node.
    void ClearLevel();
    // The z of the player's node; 0 without a player.
    float PlayerPosition() const;

    platform::SceneNode* FinishPoint() const { return _finishPoint.Get(); }
    // The placed chunks in placement order.
    const std::vector<platform::Ref<gameplay::GameElement>>& ObjectsInGame() const { return _objectsInGame; }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // Keep the base's Generate(LevelDataBase*) visible beside the event-driven Generate().
    using LevelGenerator<LegacyRunnerLevelData>::Generate;

protected:
    void OnGenerated(LegacyRunnerLevelData&) override {}
    void OnCleanUp() override {}

private:
    gameplay::GameElement* CreateElement(const platform::Template& element, platform::Vec3 position);
    const platform::Template* RandomElement();
    static float Length(const gameplay::GameElement* element) { return element ? element->Size().z : 0; }

    platform::Ref<platform::SceneNode> _root;
    float _createDistance = 50;
    float _destroyDistance = 50;
    float _step = 10;
    platform::Ref<platform::SceneNode> _finishPoint;
    std::vector<platform::Ref<gameplay::GameElement>> _objectsInGame;
    LegacyRunnerLevelData* _data = nullptr;            // owned by the level configuration
    gameplay::LevelElementsData* e_data = nullptr;
    platform::Ref<SinglePlayer> _player;
    framework::EventDisposal _disposal;
    std::mt19937 _random;  // default seed: runs repeat exactly
};

}  // namespace flow
