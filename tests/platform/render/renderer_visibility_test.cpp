// Renderers coming into and leaving the main camera's view notify the receivers on their node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererVisibility.h"

namespace {

using platform::SceneNode;
using platform::Vec3;

class Watcher : public platform::Component, public platform::IVisibilityReceiver {
public:
    std::vector<std::string>* events = nullptr;
    void OnEnable() override { platform::RendererVisibility::Watch(*this); }
    void OnDisable() override { platform::RendererVisibility::Unwatch(*this); }
    void OnBecameVisible() override { events->push_back("visible"); }
    void OnBecameInvisible() override { events->push_back("invisible"); }
};

TEST(RendererVisibility, ReceiversHearWhenTheirRenderersEnterAndLeaveTheView) {
    platform::Engine engine;
    SceneNode* eye = SceneNode::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<platform::Camera>();  // at the origin, looking along +z
    SceneNode* thing = SceneNode::Create("Thing");
    thing->SetPosition({0, 0, 10});
    thing->SetActive(false);
    auto* renderer = thing->AddComponent<platform::MeshRenderer>();
    std::vector<std::string> events;
    thing->AddComponent<Watcher>()->events = &events;
    thing->SetActive(true);

    struct Step { Vec3 at; bool inView; };
    // 60 degrees tall: at 10 m the view reaches 5.77 up; a unit cube's sphere adds 0.87.
    const std::vector<Step> steps = {{{0, 0, 10}, true},  {{0, 0, -10}, false}, {{0, 6.5f, 10}, true},
                                     {{0, 6.8f, 10}, false}, {{0, 0, 0.1f}, true}, {{0, 0, 1200}, false}};
    for (const Step& s : steps) {
        thing->SetPosition(s.at);
        EXPECT_EQ(platform::RendererVisibility::IsInView(*renderer, *camera), s.inView) << s.at.y << " " << s.at.z;
    }
    thing->SetPosition({0, 0, 10});
    engine.Step(0.02f);
    thing->SetPosition({0, 0, -10});
    engine.Step(0.02f);
    engine.Step(0.02f);  // no change: no call
    renderer->SetEnabled(false);
    thing->SetPosition({0, 0, 10});
    engine.Step(0.02f);  // a disabled renderer is not seen
    renderer->SetEnabled(true);
    engine.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"visible", "invisible", "visible"}));
    thing->SetActive(false);  // unwatched
    thing->SetActive(true);   // watched again, starting unseen
    engine.Step(0.02f);
    EXPECT_EQ(events.size(), 4u);
}

}  // namespace
