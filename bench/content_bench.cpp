// Copying a 200-node template with 600 components, beside building the same objects in code.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

// The anchor is the one field that links nodes to each other: a unit refers to its group, a group
// and the root to the root.
class BenchHealth : public platform::Component {
public:
    int maxHealth = 100;
    float regen = 0;
    platform::Ref<platform::SceneNode> anchor;
    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("maxHealth", maxHealth); v.Field("regen", regen); v.Field("anchor", anchor);
    }
};
class BenchMover : public platform::Component {
public:
    platform::Vec3 velocity;
    // The list has its own heap buffer, so each filled component costs at least one allocation
    // beyond the object itself.
    std::vector<platform::Vec3> path;
    void VisitFields(platform::FieldVisitor& v) override { v.Field("velocity", velocity); v.Field("path", path); }
};
class BenchLabel : public platform::Component {
public:
    std::string text;
    void VisitFields(platform::FieldVisitor& v) override { v.Field("text", text); }
};
SQUAD_REGISTER_COMPONENT(BenchHealth);
SQUAD_REGISTER_COMPONENT(BenchMover);
SQUAD_REGISTER_COMPONENT(BenchLabel);

constexpr int kGroups = 19;   // 1 root + 19 groups of (1 + 9 units) = 200 nodes
constexpr int kUnits = 9;

// Returns only the "components" member, without enclosing braces, so the caller places it inside a
// node object. The anchor is inserted unescaped, which holds for "." and names such as "G3". The
// values must stay equal to those in Fill, or the two benchmarks no longer build the same objects.
std::string Components(const std::string& anchor) {
    std::string c = R"("components": [{"type": "BenchHealth", "maxHealth": 50, "regen": 0.5, "anchor": ")";
    c.append(anchor);
    c.append(R"("}, {"type": "BenchMover", "velocity": [1, 0, 0], "path": [[0, 0, 0], [1, 0, 1]]}, {"type": "BenchLabel", "text": "unit"}])");
    return c;
}

// The anchors mirror the Fill calls of BM_BuildInCode: "." stands where that code passes the root,
// and "G3" where it passes the fourth group.
std::string TemplateJson() {
    std::string s = R"({"name": "Army", )";
    s.append(Components(".")).append(R"(, "children": [)");
    for (int g = 0; g < kGroups; ++g) {
        std::string group = "G";
        group.append(std::to_string(g));
        // JSON allows no trailing comma, so the separator goes before every element except the
        // first.
        if (g) s.append(",");
        s.append(R"({"name": ")").append(group).append(R"(", )").append(Components(".")).append(R"(, "children": [)");
        for (int u = 0; u < kUnits; ++u) {
            if (u) s.append(",");
            s.append(R"({"name": "U)").append(std::to_string(u)).append(R"(", "position": [1, 0, 2], )");
            s.append(Components(group)).append("}");
        }
        s.append("]}");
    }
    s.append("]}");
    return s;
}

// Adds the components in the same order and with the same values as the JSON from Components.
void Fill(platform::SceneNode* n, platform::SceneNode* anchor) {
    auto* h = n->AddComponent<BenchHealth>();
    h->maxHealth = 50; h->regen = 0.5f; h->anchor = anchor;
    auto* m = n->AddComponent<BenchMover>();
    m->velocity = {1, 0, 0}; m->path = {{0, 0, 0}, {1, 0, 1}};
    n->AddComponent<BenchLabel>()->text = "unit";
}

void BM_BuildInCode(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateScene("Bench");
    std::vector<std::string> groups, units;
    // The names are made before the timed loop, so string building is not charged to node
    // creation.
    for (int i = 0; i < kGroups; ++i) groups.push_back(std::string(1, 'G').append(std::to_string(i)));
    for (int i = 0; i < kUnits; ++i) units.push_back(std::string(1, 'U').append(std::to_string(i)));
    for (auto _ : state) {
        platform::SceneNode* root = platform::SceneNode::Create("Army");
        // The root is its own anchor, as "." is in the template.
        Fill(root, root);
        for (int g = 0; g < kGroups; ++g) {
            platform::SceneNode* group = platform::SceneNode::Create(groups[static_cast<size_t>(g)], root);
            Fill(group, root);
            for (int u = 0; u < kUnits; ++u) {
                platform::SceneNode* unit = platform::SceneNode::Create(units[static_cast<size_t>(u)], group);
                unit->SetLocalPosition({1, 0, 2});
                Fill(unit, group);
            }
        }
        // Teardown and a step of zero seconds are inside the timed loop here and in
        // BM_CopyTemplate, so both rows carry the same extra work.
        root->Destroy();
        engine.Step(0);
    }
}
BENCHMARK(BM_BuildInCode)->Unit(benchmark::kMicrosecond);

void BM_CopyTemplate(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateScene("Bench");
    // The JSON is built and parsed once, outside the timed loop; the loop measures only copying
    // and teardown.
    auto tpl = platform::Template::FromJson(TemplateJson(), "bench");
    for (auto _ : state) {
        platform::SceneNode* root = platform::Instantiate(*tpl);
        root->Destroy();
        engine.Step(0);
    }
}
BENCHMARK(BM_CopyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
