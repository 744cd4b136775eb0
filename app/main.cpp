// Placeholder entry until the game runtime lands: runs a small scene for a few frames.
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace {

class Spinner : public platform::Component {
public:
    void Update() override { Node().Rotate({0, 90 * platform::Time::DeltaTime(), 0}); }
};

}  // namespace

int main() {
    platform::Engine engine;
    platform::SceneNode* node = platform::SceneNode::Create("Spinner");
    node->AddComponent<Spinner>();
    engine.StepFrames(60, 1.0f / 60.0f);
    platform::Vec3 e = node->EulerAngles();
    std::printf("frames=%lld yaw=%.1f\n", static_cast<long long>(engine.Time().frameCount), e.y);
    return 0;
}
