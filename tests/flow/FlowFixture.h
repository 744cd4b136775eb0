#pragma once
// Shared set-up of the flow tests: an engine over a temporary content root that the test fills,
// and the save facade over a fresh store folder. Reopen() starts "the application" again over
// the same folders (a new engine, the store reopened).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "flow/levels/LevelsConfig.h"
#include "framework/diagnostics/LoadFailure.h"
#include "gameplay/session/LevelBase.h"
#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "persistence/RawStore.h"
#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/resources/Resources.h"

namespace flow_test {

// A level object that remembers its Init calls.
class RecordingLevel : public gameplay::LevelBase {
public:
    void Init(const flow::LevelDataBase* data) override {
        ++inits;
        initData = data;
    }
    int inits = 0;
    const flow::LevelDataBase* initData = nullptr;
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Write("Configs/SaveConfig.json", R"({ "Backend": {"$type": "KeyValueSaveService"} })");
        Reopen();
        framework::LoadFailure::Clear();
    }
    void TearDown() override {
        framework::LoadFailure::Clear();
        engine_.reset();
        persistence::SetProcessStore(nullptr);  // a test may have put a store of its own in
    }
    void Reopen() {
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>(squad_test::TestEngineSettings(saves_.Path(), content_.Path().string()));
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = content_.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        platform::Resources::ClearCache();
    }
    void Step(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine_->Step(dt);
    }
    platform::Engine& Engine() { return *engine_; }

    // A level template "Levels/<name>" whose root carries a RecordingLevel.
    void WriteLevelTemplate(const std::string& name) {
        Write("Levels/" + name + ".json", R"({ "name": ")" + name + R"(", "components": [ { "type": "RecordingLevel" } ] })");
    }

private:
    squad_test::TempFolder content_;
    squad_test::TempFolder saves_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace flow_test
