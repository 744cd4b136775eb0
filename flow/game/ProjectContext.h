#pragma once
// The boot scene's context: holds the two loading overlays. Init() publishes it as Instance
// (the last one initialised wins; never cleared) and hides both overlays.
#include "flow/loading/LoadingScreen.h"
#include "flow/loading/SplashScreen.h"
#include "platform/core/Component.h"

namespace flow {

class ProjectContext : public platform::Component {
public:
    static ProjectContext* Instance() { return _instance.Get(); }

    void Init();
    flow::LoadingScreen* LoadingScreen() const { return _loadingScreen.Get(); }
    flow::SplashScreen* SplashScreen() const { return _splashScreen.Get(); }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    static inline platform::Ref<ProjectContext> _instance;
    platform::Ref<flow::LoadingScreen> _loadingScreen;
    platform::Ref<flow::SplashScreen> _splashScreen;
};

// Runs the boot sequence when first started: ProjectContext::Init(), then the loading overlay
// loads the UI scene and then the game scene, both added to the boot scene.
class ProjectEnterPoint : public platform::Component {
public:
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<ProjectContext> _projectContext;
};

}  // namespace flow
