#include "platform/ui/UiInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

// The widget the pointer went down on, per engine.
struct PressState final : EngineService {
    explicit PressState(Engine&) {}
    Ref<Selectable> pressed;
};

Ref<Selectable>& Pressed() { return Engine::Current().Service<PressState>().pressed; }

// Later siblings draw over earlier ones, so they are tested first.
Graphic* HitInTree(SceneNode& node, Vec2 canvasPoint) {
    if (!node.ActiveInHierarchy()) return nullptr;
    for (size_t i = node.ChildCount(); i-- > 0;)
        if (Graphic* g = HitInTree(*node.GetChild(i), canvasPoint)) return g;
    for (Graphic* g : node.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled() || !g->raycastTarget) continue;
        RectTransform* rt = g->Rect();
        if (!rt || !rt->CanvasRect().Contains(canvasPoint)) continue;
        if (!CanvasGroup::EffectiveBlocksRaycasts(node)) continue;
        return g;
    }
    return nullptr;
}

std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->renderMode == CanvasRenderMode::ScreenSpace) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

Selectable* SelectableOf(Graphic* g) { return g ? g->GetComponentInParent<Selectable>() : nullptr; }

bool Activate(Selectable* s) {
    if (auto* b = dynamic_cast<Button*>(s)) return b->Click();
    if (auto* t = dynamic_cast<Toggle*>(s)) return t->Click();
    return false;
}

}  // namespace

Graphic* UiInput::HitTest(Vec2 screen) {
    for (Canvas* c : CanvasesTopFirst())
        if (Graphic* g = HitInTree(c->Node(), c->ScreenToCanvas(screen))) return g;
    return nullptr;
}

bool UiInput::IsPointerOverUi(Vec2 screen) { return HitTest(screen) != nullptr; }

void UiInput::PointerDown(Vec2 screen) { Pressed() = SelectableOf(HitTest(screen)); }

void UiInput::PointerUp(Vec2 screen) {
    Selectable* pressed = Pressed().Get();
    Pressed().Reset();
    if (pressed && SelectableOf(HitTest(screen)) == pressed) Activate(pressed);
}

bool UiInput::ClickPath(std::string_view path) {
    std::string p(path);
    SceneNode* node = nullptr;
    Engine& engine = Engine::Current();
    std::vector<Scene*> scenes = engine.Scenes();
    scenes.push_back(&engine.PersistentScene());
    for (Scene* s : scenes)
        if ((node = s->Find(p))) break;
    if (!node) {
        Log::Warning("UI click: no node at \"" + p + "\"");
        return false;
    }
    Selectable* s = node->GetComponent<Selectable>();
    if (!s) {
        Log::Warning("UI click: \"" + p + "\" has no button or toggle");
        return false;
    }
    if (!Activate(s)) {
        Log::Warning("UI click: \"" + p + "\" is not interactable");
        return false;
    }
    return true;
}

void UiInput::Reset() {
    if (Engine::HasCurrent()) Pressed().Reset();
}

}  // namespace platform
