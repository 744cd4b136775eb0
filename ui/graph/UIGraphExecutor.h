#pragma once
// Runs the popup-flow graph of the UI scene: initialises it on creation, runs it from its start
// node when first started and disposes it on destruction. The graph asset is claimed for this
// executor: a second executor on the same asset is refused (logged) and runs nothing.
#include <memory>

#include "platform/core/Component.h"
#include "platform/reflect/AssetRef.h"
#include "ui/graph/StateMachineGraph.h"

namespace ui {

class UIGraphExecutor : public platform::Component {
public:
    platform::AssetRef<PopupsGraph> UIGraph;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // The graph this executor runs (null when none, or refused).
    PopupsGraph* Graph() const { return _graph.get(); }

private:
    std::shared_ptr<PopupsGraph> _graph;
};

}  // namespace ui
