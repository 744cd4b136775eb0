#pragma once
// The bodies of the fuzz targets, shared by the libFuzzer programs (fuzz/*_fuzz.cpp) and the unit
// test that replays the kept crash inputs (tests/data/fuzz-regressions/<target>/).
//
// Each takes one input and drives it through the public API the way content, saves and input
// scripts reach the engine. Bad input must end in the documented error (ContentError,
// InputScriptError), which the body catches; anything else escapes (an uncaught exception, a
// sanitizer report). A broken invariant that is no crash is returned as a message ("" = fine).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTypes.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometryCheck.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/reflect/Json.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "ui/graph/PopupStates.h"
#include "ui/graph/States.h"

namespace fuzztargets {

// Template text -> Template::FromJson -> a copy in a scene, a copy of that copy, two frames with
// the wired callbacks of every FuzzHealth called, then the scene destroyed.
inline std::string Template(std::string_view input) {
    using namespace platform;
    LogCapture quiet;
    std::shared_ptr<platform::Template> parsed;
    try {
        parsed = platform::Template::FromJson(std::string(input), "Prefabs/Fuzz.json");
    } catch (const ContentError&) {
        return "";
    }
    Engine engine;
    Scene& scene = engine.CreateScene("Fuzz");
    engine.SetActiveScene(scene);
    try {
        SceneNode* copy = Instantiate(*parsed);
        Instantiate(*copy, Vec3{1, 2, 3}, Quat{});
        engine.Step(1.0f / 60.0f);
        for (fuzztypes::FuzzHealth* h : engine.FindObjectsOfType<fuzztypes::FuzzHealth>(true)) h->onDeath.Invoke();
        engine.Step(1.0f / 60.0f);
    } catch (const ContentError&) {
        // Asset references load lazily and may name broken files.
    }
    engine.DestroyScene(scene);
    return "";
}

namespace detail {

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A content root for fuzzed scenes, made once per process and removed at its exit: a build
// list, an empty scene, and a valid template and record that fuzzed scenes may refer to.
class SceneContentRoot {
public:
    SceneContentRoot() {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("squad_scene_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        WriteFile(dir_ / "Scenes/build.json", R"({"scenes": ["Fuzz", "Empty"]})");
        WriteFile(dir_ / "Scenes/Empty.json", R"({"nodes": []})");
        WriteFile(dir_ / "Prefabs/Unit.json",
                  R"({"name": "Unit", "components": [{"type": "FuzzHealth", "points": ["Unit/Body"],)"
                  R"( "buddy": "Unit:FuzzHealth"}], "children": [{"name": "Body"}]})");
        WriteFile(dir_ / "Levels/Data1.json", R"({"title": "Meadow", "waves": 4, "next": "Levels/Data1"})");
    }
    ~SceneContentRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

inline const std::filesystem::path& SceneRoot() {
    static const SceneContentRoot root;
    return root.Path();
}

}  // namespace detail

// Scene text -> Scenes/Fuzz.json of a temporary content root -> SceneManager::LoadScene, two
// frames, then a single load of an empty scene (the fuzzed one is destroyed), in an engine of
// its own over that root.
inline std::string Scene(std::string_view input) {
    using namespace platform;
    const std::filesystem::path& root = detail::SceneRoot();
    detail::WriteFile(root / "Scenes/Fuzz.json", input);
    EngineSettings settings;
    settings.contentRoot = root.string();
    LogCapture quiet;
    {
        Engine engine(settings);
        try {
            SceneManager::LoadScene("Fuzz");
            engine.Step(1.0f / 60.0f);
            for (fuzztypes::FuzzHealth* h : engine.FindObjectsOfType<fuzztypes::FuzzHealth>(true)) {
                h->onDeath.Invoke();
                if (h->data) (void)h->data->title;
            }
            engine.Step(1.0f / 60.0f);
        } catch (const ContentError&) {
        }
        SceneManager::LoadScene("Empty");
        engine.Step(1.0f / 60.0f);
    }
    return "";
}

namespace detail {

template <class T>
std::string RoundTrip(const std::string& text) {
    T record;
    try {
        platform::json::Read(text, record, "fuzz");
    } catch (const platform::ContentError&) {
        return "";
    }
    std::string written = platform::json::Write(record);
    T again;
    try {
        platform::json::Read(written, again, "written");
    } catch (const platform::ContentError& e) {
        return std::string("a written record does not read back: ") + e.what() + "\n" + written;
    }
    std::string rewritten = platform::json::Write(again);
    if (rewritten != written) return "a record changed on its way through text:\n" + written + "\n" + rewritten;
    return "";
}

}  // namespace detail

// Record text -> json::Read into a save-like, a configuration-like and a small record; what was
// read must write back to text that reads again to the same text (a written save always loads).
inline std::string RecordJson(std::string_view input) {
    platform::LogCapture quiet;
    std::string text(input);
    std::string failure = detail::RoundTrip<fuzztypes::FuzzProgress>(text);
    if (failure.empty()) failure = detail::RoundTrip<fuzztypes::FuzzLevelData>(text);
    if (failure.empty()) failure = detail::RoundTrip<fuzztypes::FuzzStat>(text);
    return failure;
}

// Input script text -> ScriptedInputSource: the first half parsed, a few frames polled, the second
// half appended (as a runtime adds actions), then polled to the end; every action is handed out.
inline std::string InputScript(std::string_view input) {
    using namespace platform;
    LogCapture quiet;
    ScriptedInputSource source;
    std::string_view first = input.substr(0, input.size() / 2), second = input.substr(input.size() / 2);
    try {
        source.Append(first, "fuzz");
    } catch (const InputScriptError&) {
    }
    size_t clicks = 0;
    source.SetClickHandler([&](const std::string&) { ++clicks; });
    std::vector<InputEvent> events;
    for (int64_t frame = 0; frame < 4; ++frame) source.Poll(frame, events);
    try {
        source.Append(second, "fuzz");
    } catch (const InputScriptError&) {
    }
    int64_t last = source.LastFrame();
    for (int64_t frame = 4; frame < 64 && frame <= last; ++frame) source.Poll(frame, events);
    source.Poll(std::numeric_limits<int64_t>::max(), events);
    if (!source.Finished()) return "actions left after polling the last frame";
    return "";
}

// Level template text -> the checks content validation runs on its walkable geometry -> a copy
// in a scene (its components run as in the game) -> the navigation mesh built from it, an agent
// sent across it for a few frames, then the mesh rebuilt after the level is gone. Templates the
// level refers to come from the current content root.
inline std::string LevelNavigation(std::string_view input) {
    using namespace platform;
    LogCapture quiet;
    std::shared_ptr<platform::Template> parsed;
    try {
        parsed = platform::Template::FromJson(std::string(input), "Levels/Fuzz.json");
    } catch (const ContentError&) {
        return "";
    }
    (void)CheckNavGeometry(parsed->Root(), NavBuildSettings{});
    Engine engine;
    platform::Scene& scene = engine.CreateScene("Fuzz");
    engine.SetActiveScene(scene);
    try {
        SceneNode* level = Instantiate(*parsed);
        NavigationWorld& navigation = engine.RequireSystem<NavigationWorld>();
        navigation.Build();
        SceneNode* walker = SceneNode::Create("Walker");
        auto* agent = walker->AddComponent<NavAgent>();
        engine.Step(1.0f / 60.0f);
        if (agent->IsOnNavMesh()) agent->SetDestination(level->Position() + Vec3{3, 0, 7});
        for (int frame = 0; frame < 4; ++frame) engine.Step(1.0f / 60.0f);
        level->Destroy();
        engine.Step(1.0f / 60.0f);
        navigation.Rebuild();
        engine.Step(1.0f / 60.0f);
    } catch (const ContentError&) {
        // Asset references load lazily and may name broken files.
    }
    engine.DestroyScene(scene);
    return "";
}

// Graph file text -> ReadGraph into a popup graph -> the reader's invariants (every problem has a
// JSON path, connections join an output to an input of nodes in this graph, identifiers are
// unique) -> the graph initialised, run from its start node and disposed, in an engine whose data
// folder is a temporary one.
inline std::string PopupGraph(std::string_view input) {
    using namespace platform;
    LogCapture quiet;
    ui::PopupsGraph graph;
    std::vector<GraphProblem> problems = ReadGraph(std::string(input), "Graphs/Fuzz.json", graph);
    for (const GraphProblem& p : problems)
        if (!p.path.empty() && p.path[0] != '/') return "problem without a JSON path: " + p.path + ": " + p.message;
    std::vector<std::string> ids;
    for (const auto& node : graph.Nodes()) {
        if (std::find(ids.begin(), ids.end(), node->id) != ids.end()) return "duplicate node kept: " + node->id;
        ids.push_back(node->id);
        for (const auto& port : node->Ports())
            for (NodePort* other : port->Connections()) {
                if (other->IsOutput() == port->IsOutput()) return "connection between two ports of one direction";
                if (other->Node().Graph() != &graph) return "connection leaves the graph";
            }
    }
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("squad-fuzz-graph-" + std::to_string(::getpid()));
    {
        EngineSettings settings;
        settings.persistentDataPath = data;
        Engine engine(settings);
        try {
            graph.Initialize();
            graph.RunFromStart();
        } catch (const ContentError&) {
            // Popup templates load lazily and may name broken files.
        } catch (const std::invalid_argument&) {
            // A named exit without an entry is an argument error by design.
        }
        graph.Dispose();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return "";
}

}  // namespace fuzztargets
