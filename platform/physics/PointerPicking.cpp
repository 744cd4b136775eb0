/*
 * Turns the pointer's screen position into a ray for the physics world, and works the other way
 * from a scene object to the screen point where a press on it would land. RaycastAtPointer builds
 * on PointerRay, so both fall back to the main camera, and a missing camera gives an empty result.
 */
#include "platform/physics/PointerPicking.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"

namespace platform {

void UsePhysicsForPointerPresses(InputSystem& input) {
    input.SetPicker([](const Ray& ray) -> SceneNode* {
        auto hit = Physics::Raycast(ray);
        return hit ? hit->node : nullptr;
    });
}

std::optional<Ray> PointerRay(const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(Input::PointerPosition());
}

std::optional<Vec2> ScenePressPoint(std::string_view path) {
    if (!Engine::HasCurrent()) return std::nullopt;
    Engine& engine = Engine::Current();
    std::vector<Scene*> scenes = engine.Scenes();
    // Searched last, so a node in one of the other scenes wins when the same path exists in both.
    scenes.push_back(&engine.PersistentScene());
    SceneNode* node = nullptr;
    for (Scene* s : scenes)
        if ((node = s->Find(std::string(path)))) break;
    if (!node || node->GetComponent<Selectable>()) return std::nullopt;
    const Collider* collider = node->GetComponentInChildren<Collider>();
    const Camera* camera = Camera::Main();
    if (!collider || !camera) return std::nullopt;
    Vec3 screen = camera->WorldToScreenPoint(collider->WorldCenter());
    // Points behind the camera can also project to an x and y, so the depth has to tell them
    // apart.
    if (screen.z <= 0) return std::nullopt;
    return Vec2{screen.x, screen.y};
}

std::optional<RaycastHit> RaycastAtPointer(const Camera* camera, uint32_t layerMask) {
    std::optional<Ray> ray = PointerRay(camera);
    if (!ray) return std::nullopt;
    return Physics::Raycast(*ray, Physics::kInfinity, layerMask);
}

}  // namespace platform
