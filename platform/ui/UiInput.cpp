/*
 * Finds the UI element under a screen point and turns pointer events into clicks and hover calls.
 * HitTest searches the screen-space canvases from the top; a press remembers the widget found, and
 * a release activates it if the same widget is found again. PointerAt turns the hit into a chain
 * of nodes, and Hover compares that with the previous chain. Both memories live in a service of
 * the current engine and hold Refs, which are looked up again before use because objects may go
 * away between events.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

// The widget the pointer went down on, and the hovered nodes (the canvas first and the hit
// element last), per engine.
struct PressState final : EngineService {
    explicit PressState(Engine&) {}
    Ref<Selectable> pressed;
    std::vector<Ref<SceneNode>> hovered;
};

// Looked up on each call, so a change of current engine is followed; it needs a current engine to
// exist.
Ref<Selectable>& Pressed() { return Engine::Current().Service<PressState>().pressed; }
std::vector<Ref<SceneNode>>& Hovered() { return Engine::Current().Service<PressState>().hovered; }

// Later siblings draw over earlier ones, so they are tested first.
Graphic* HitInTree(SceneNode& node, Vec2 canvasPoint) {
    // An inactive node rules out its whole subtree.
    if (!node.ActiveInHierarchy()) return nullptr;
    // Children are tried before the node's own graphics, so a child wins over its parent. A
    // parent's rectangle does not limit them: a child sticking out of it can still be hit.
    for (size_t i = node.ChildCount(); i-- > 0;)
        if (Graphic* g = HitInTree(*node.GetChild(i), canvasPoint)) return g;
    for (Graphic* g : node.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled() || !g->raycastTarget) continue;
        RectTransform* rt = g->Rect();
        if (!rt || !rt->CanvasRect().Contains(canvasPoint)) continue;
        // A graphic that fails here is passed over rather than ending the search, so the pointer
        // can reach what lies beneath.
        if (!CanvasGroup::EffectiveBlocksRaycasts(node)) continue;
        return g;
    }
    return nullptr;
}

std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->renderMode == CanvasRenderMode::ScreenSpace) canvases.push_back(c);
    // Canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

// Looking upwards lets a graphic below a button, such as its label, stand for the button.
Selectable* SelectableOf(Graphic* g) { return g ? g->GetComponentInParent<Selectable>() : nullptr; }

// A null pointer fails both casts and gives false, as does a widget that is neither a Button nor a
// Toggle.
bool Activate(Selectable* s) {
    if (auto* b = dynamic_cast<Button*>(s)) return b->Click();
    if (auto* t = dynamic_cast<Toggle*>(s)) return t->Click();
    return false;
}

template <class Handler, class Call>
void Tell(SceneNode& node, Call call) {
    std::vector<Ref<Component>> handlers;  // handlers may change the node's components
    for (const auto& c : node.Components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    // The Ref and the enabled state are checked just before each call, since an earlier handler
    // may have removed or disabled a later one. The cast cannot fail, as the list holds matching
    // components only.
    for (const Ref<Component>& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
}

bool Contains(const std::vector<Ref<SceneNode>>& nodes, const SceneNode* node) {
    return std::any_of(nodes.begin(), nodes.end(), [node](const Ref<SceneNode>& r) { return r.Get() == node; });
}

void Hover(std::vector<Ref<SceneNode>> now) {
    std::vector<Ref<SceneNode>> before = std::move(Hovered());
    // The new chain is stored before any handler runs, and the loops use local lists, so a handler
    // that causes another hover change does not disturb them. Going from canvas, panel, A to
    // canvas, panel, B, just A hears exit and B hears enter.
    Hovered() = now;
    for (size_t i = before.size(); i-- > 0;)
        if (SceneNode* n = before[i].Get(); n && !Contains(now, n))
            Tell<IPointerExitHandler>(*n, [](IPointerExitHandler& h) { h.OnPointerExit(); });
    for (const Ref<SceneNode>& r : now)
        if (SceneNode* n = r.Get(); n && !Contains(before, n))
            Tell<IPointerEnterHandler>(*n, [](IPointerEnterHandler& h) { h.OnPointerEnter(); });
}

}  // namespace

Graphic* UiInput::HitTest(Vec2 screen) {
    for (Canvas* c : CanvasesTopFirst())
        if (Graphic* g = HitInTree(c->Node(), c->ScreenToCanvas(screen))) return g;
    return nullptr;
}

bool UiInput::IsPointerOverUi(Vec2 screen) { return HitTest(screen) != nullptr; }

// A press on empty space stores null, so the next release clicks nothing.
void UiInput::PointerDown(Vec2 screen) { Pressed() = SelectableOf(HitTest(screen)); }

void UiInput::PointerUp(Vec2 screen) {
    Selectable* pressed = Pressed().Get();
    // Forgotten before activation, so the click's listeners run with no press pending. Widgets are
    // compared, not graphics: pressing a button's label and releasing on its background still
    // clicks.
    Pressed().Reset();
    if (pressed && SelectableOf(HitTest(screen)) == pressed) Activate(pressed);
}

bool UiInput::ClickPath(std::string_view path) {
    std::string p(path);
    SceneNode* node = nullptr;
    Engine& engine = Engine::Current();
    std::vector<Scene*> scenes = engine.Scenes();
    // The persistent scene is searched last, so a match in an ordinary scene wins.
    scenes.push_back(&engine.PersistentScene());
    for (Scene* s : scenes)
        if ((node = s->Find(p))) break;
    if (!node) {
        Log::Warning("UI click: no node at \"" + p + "\"");
        return false;
    }
    // Only the named node is asked, not its parents, and no hit test is made, so a widget covered
    // by others can be clicked this way.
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

void UiInput::PointerAt(Vec2 screen) {
    std::vector<Ref<SceneNode>> chain;
    if (Graphic* g = HitTest(screen)) {
        for (SceneNode* n = &g->Node(); n; n = n->Parent()) {
            chain.emplace_back(n);
            if (n->GetComponent<Canvas>()) break;
        }
        // Collected from the hit element upwards, then turned round, because Hover relies on the
        // canvas being first for its enter and exit order.
        std::reverse(chain.begin(), chain.end());
    }
    // The same element as before: nothing to tell (the common case, every frame).
    if (chain.size() == Hovered().size() && std::equal(chain.begin(), chain.end(), Hovered().begin())) return;
    Hover(std::move(chain));
}

void UiInput::PointerGone() { Hover({}); }

void UiInput::Reset() {
    // The accessors below need a current engine. Clearing the hovered list here sends no exit
    // calls.
    if (!Engine::HasCurrent()) return;
    Pressed().Reset();
    Hovered().clear();
}

}  // namespace platform
