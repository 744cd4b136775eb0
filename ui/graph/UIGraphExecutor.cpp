/*
 * Ties a popup graph to its component's lifetime: Awake loads, claims and initialises it, Start
 * runs it, and OnDestroy gives it back.
 */
#include "ui/graph/UIGraphExecutor.h"

#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

SQUAD_REGISTER_COMPONENT(UIGraphExecutor);

void UIGraphExecutor::VisitFields(platform::FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("UIGraph", UIGraph);
}

void UIGraphExecutor::Awake() {
    std::shared_ptr<PopupsGraph> graph;
    try {
        // Each failure below returns with `_graph` still null, which turns Start and OnDestroy
        // into no-ops.
        graph = UIGraph.Get();
    } catch (const platform::ContentError& e) {
        platform::Log::Error(std::string("popup graph does not load: ") + e.what(), this);
        return;
    }
    if (!graph) {
        platform::Log::Error("popup graph " + (UIGraph.Empty() ? std::string("not set") : UIGraph.Path() + " not found"), this);
        return;
    }
    // Claimed before it is stored or initialised, so a refused executor never resets or disposes
    // the graph another one is running.
    if (platform::Status claimed = graph->Claim(this); !claimed) {
        platform::Log::Error(claimed.Error(), this);
        return;
    }
    _graph = std::move(graph);
    _graph->Initialize();
}

void UIGraphExecutor::Start() {
    if (_graph) _graph->RunFromStart();
}

void UIGraphExecutor::OnDestroy() {
    if (!_graph) return;
    // Disposed while still claimed: after Release another executor may take the asset, and its
    // fresh state must not be wiped.
    _graph->Dispose();
    _graph->Release(this);
    _graph.reset();
}

}  // namespace ui
