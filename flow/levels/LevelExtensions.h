#pragma once
// The per-level extras of level data (AdditionData.ExtensionData), chosen per element in content:
//
//     { "ExtensionData": { "$type": "Fog", "IsEnable": true, "Color": [0.8, 0.8, 0.9, 1],
//                          "StartDistance": 10, "EndDistance": 60 } }
#include "flow/levels/LevelDataBase.h"
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"

namespace flow {

// A backdrop template copied to the scene root while the level is played.
class Background : public ILevelExtensionData {
public:
    platform::AssetRef<platform::Template> Prefab;
    // Creates a copy of Prefab at the root of the active scene (nothing when Prefab is missing).
    void Apply() override;
    // Destroys the copy made by the last Apply.
    void Clear() override;
    platform::SceneNode* Instance() const { return _instance.Get(); }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::SceneNode> _instance;
};

// The renderer's global distance fog for the level.
class Fog : public ILevelExtensionData {
public:
    bool IsEnable = false;
    platform::Color Color{0.75f, 0.82f, 0.9f, 1};
    float StartDistance = 20;
    float EndDistance = 120;
    void Apply() override;
    void Clear() override {}  // the next level's fog replaces it
    void VisitFields(platform::FieldVisitor& v) override;
};

// The sky of the level: the material's colour becomes the renderer's global sky colour (this
// renderer has one sky, so there is no camera-owned sky to prefer).
class Skybox : public ILevelExtensionData {
public:
    platform::Material Material;
    void Apply() override;
    void Clear() override {}
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace flow
