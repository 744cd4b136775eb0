#pragma once
// Level data: what a level manager needs to build one level, listed in LevelsConfig.
//
// Every kind is a data asset chosen per list element in content with "$type":
//
//     "Main": [ { "$type": "ResourceNameLevelData", "PrefabName": "TestLevel" },
//               { "$type": "SceneLevelData", "BuildIndex": 3 } ]
//
// `AdditionsData` holds per-level extras (background, fog, sky) that the generators of the
// legacy manager apply after building the level (LevelExtensions.h).
#include <memory>
#include <string>
#include <vector>

#include "framework/config/DataAsset.h"
#include "platform/content/Template.h"
#include "platform/reflect/AssetRef.h"

namespace platform {
class FieldVisitor;
}

namespace flow {

// A per-level extra: Apply() when the level has been generated, Clear() before the next one.
class ILevelExtensionData {
public:
    virtual ~ILevelExtensionData() = default;
    virtual void Apply() = 0;
    virtual void Clear() = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

struct AdditionData {
    // The extra, its kind chosen per element ("$type": "Background" | "Fog" | "Skybox"); may be empty.
    std::unique_ptr<ILevelExtensionData> ExtensionData;
    void VisitFields(platform::FieldVisitor& v);
};

class LevelDataBase : public framework::DataAsset {
public:
    std::vector<AdditionData> AdditionsData;
    void VisitFields(platform::FieldVisitor& v) override;
};

// A level that is a scene of the build list (SceneLevelManager).
class SceneLevelData : public LevelDataBase {
public:
    int BuildIndex = 0;
    void VisitFields(platform::FieldVisitor& v) override;
};

// A level that is the template "Levels/" + PrefabName (PrefabLevelManager).
class ResourceNameLevelData : public LevelDataBase {
public:
    std::string PrefabName;
    void VisitFields(platform::FieldVisitor& v) override;
};

// A level template referenced directly (SimpleLevelGenerator).
class PrefabLevelData : public LevelDataBase {
public:
    platform::AssetRef<platform::Template> Prefab;
    void VisitFields(platform::FieldVisitor& v) override;
};

// A runner level without data of its own (RunnerLevelGenerator).
class RunnerLevelData : public LevelDataBase {};

}  // namespace flow
