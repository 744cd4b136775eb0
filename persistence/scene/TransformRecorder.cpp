/*
 * Walks a node's hierarchy depth first, copying placements into the container's tree or back onto
 * the nodes. Children are matched by index alone, so reordering them between recording and loading
 * gives them each other's placements. When _container yields nothing, both operations do nothing.
 */
#include "persistence/scene/TransformRecorder.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace persistence {

namespace {

TransformNode Record(const platform::SceneNode& node) {
    TransformNode record{TransformData(node), std::nullopt};
    if (node.ChildCount() > 0) {
        // Created only for a node with children; a leaf keeps nullopt rather than an empty list.
        record.ChildrenTransformsData.emplace();
        for (size_t i = 0; i < node.ChildCount(); ++i) record.ChildrenTransformsData->push_back(Record(*node.GetChild(i)));
    }
    return record;
}

void Apply(const TransformNode& record, platform::SceneNode& node) {
    if (node.ChildCount() > 0 && record.ChildrenTransformsData) {
        const auto& children = *record.ChildrenTransformsData;
        // Stops at the shorter of the two lists: with 3 records and 5 children, the children at
        // index 3 and 4 keep their placements.
        for (size_t i = 0; i < children.size() && i < node.ChildCount(); ++i) Apply(children[i], *node.GetChild(i));
    }
    record.NodeTransformData.ApplyTo(node);
}

}  // namespace

void TransformRecorder::RecordTransforms() {
    if (std::shared_ptr<TransformDataContainer> container = _container.Get()) container->ParentNode = Record(Node());
}

void TransformRecorder::LoadTransforms() {
    if (std::shared_ptr<TransformDataContainer> container = _container.Get()) Apply(container->ParentNode, Node());
}

void TransformRecorder::VisitFields(platform::FieldVisitor& v) { v.Field("_container", _container); }

}  // namespace persistence

SQUAD_REGISTER_COMPONENT(persistence::TransformRecorder);
SQUAD_DATA_ASSET(persistence::TransformDataContainer);
