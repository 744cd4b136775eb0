// A program built against the installed package, linking only the engine and the framework:
// components of the framework are registered without the program naming them, the engine reads
// the content folder it is given, and a configuration asset of this program loads from it.
//
//     consumer CONTENT_DIR     exit code 0 when all holds, 1 with a message otherwise
#include <cstdio>
#include <string>

#include "framework/config/ObjectConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSettings.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

class FramerateConfig : public framework::ObjectConfig<FramerateConfig> {
public:
    int TargetFrameRate = 0;
    void VisitFields(platform::FieldVisitor& v) override { v.Field("TargetFrameRate", TargetFrameRate); }
};
SQUAD_CONFIG(FramerateConfig);

namespace {
int Fail(const std::string& what) {
    std::fprintf(stderr, "consumer: %s\n", what.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: consumer CONTENT_DIR");
    platform::EngineSettings settings;
    settings.contentRoot = argv[1];
    platform::Engine engine(settings);

    // Registered by the framework's own files, which this program never refers to.
    if (!platform::TypeRegistry::FindComponent("IntListener")) return Fail("the framework's IntListener is not registered");

    FramerateConfig* config = FramerateConfig::Instance();
    if (!config || config->TargetFrameRate != 60) return Fail("Configs/FramerateConfig did not load from " + std::string(argv[1]));

    platform::Scene& scene = engine.CreateScene("Consumer");
    engine.SetActiveScene(scene);
    platform::Component* listener = platform::SceneNode::CreateIn(scene, "Listener")->AddComponent(
        platform::TypeRegistry::FindComponent("IntListener")->create());
    if (!listener) return Fail("the IntListener could not be added");
    engine.StepFrames(3, 0.02f);
    std::printf("consumer: engine and framework linked from the installed package\n");
    return 0;
}
