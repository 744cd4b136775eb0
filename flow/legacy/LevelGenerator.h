#pragma once
// Level generators of the legacy level manager: each builds its part of a level from the level
// data and cleans it up before the next level. LevelGenerator<T> accepts only level data of kind
// T and applies the data's extras (AdditionsData) after building.
#include <stdexcept>
#include <vector>

#include "flow/levels/LevelDataBase.h"
#include "flow/levels/LevelExtensions.h"
#include "platform/core/Component.h"

namespace flow {

class LevelGeneratorBase : public platform::Component {
public:
    virtual void Generate(LevelDataBase* data) = 0;
    virtual void CleanUp() = 0;
};

// Thrown by LevelGenerator<T>::Generate for level data of another kind.
class WrongLevelKindError : public std::runtime_error {
public:
    WrongLevelKindError() : std::runtime_error("этот уровень имеет другой тип") {}
};

template <class T>
class LevelGenerator : public LevelGeneratorBase {
public:
    // Throws WrongLevelKindError (before touching anything) when `data` is not a T. Otherwise
    // OnGenerated(data), then clears the extras applied last time and applies data's extras.
    void Generate(LevelDataBase* data) override {
        T* typed = dynamic_cast<T*>(data);
        if (!typed) throw WrongLevelKindError();
        OnGenerated(*typed);
        if (_datas)
            for (AdditionData& addition : *_datas)
                if (addition.ExtensionData) addition.ExtensionData->Clear();
        _datas = &typed->AdditionsData;
        for (AdditionData& addition : *_datas)
            if (addition.ExtensionData) addition.ExtensionData->Apply();
    }
    // OnCleanUp() only: the extras stay applied until the next Generate clears them.
    void CleanUp() override { OnCleanUp(); }

protected:
    virtual void OnGenerated(T& data) = 0;
    virtual void OnCleanUp() = 0;

private:
    std::vector<AdditionData>* _datas = nullptr;  // owned by the level data (configuration)
};

// Copies the level template of PrefabLevelData at the scene root; destroys it on clean-up.
class SimpleLevelGenerator : public LevelGenerator<PrefabLevelData> {
public:
    platform::SceneNode* LevelNode() const { return _level.Get(); }

protected:
    void OnGenerated(PrefabLevelData& data) override;
    void OnCleanUp() override;

private:
    platform::Ref<platform::SceneNode> _level;
};

// Accepts RunnerLevelData and applies its extras; builds nothing itself.
class RunnerLevelGenerator : public LevelGenerator<RunnerLevelData> {
protected:
    void OnGenerated(RunnerLevelData&) override {}
    void OnCleanUp() override {}
};

}  // namespace flow
