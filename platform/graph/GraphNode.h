#pragma once
// A node of a node graph. A node kind derives from GraphNode, reflects its content fields
// (calling the base's VisitFields first, which reads "id") and names its ports:
//
//     struct Delay : platform::GraphNode {
//         float seconds = 1;
//         Transition start, done;
//         std::vector<Transition> branches;
//         void VisitFields(platform::FieldVisitor& v) override {
//             GraphNode::VisitFields(v); v.Field("seconds", seconds); v.Field("branches", branches);
//         }
//         void DeclarePorts(platform::PortSet& p) override {
//             p.Input("start"); p.Output("done"); p.OutputList("branches", branches.size());
//         }
//     };
//     SQUAD_REGISTER_GRAPH_NODE(Delay);
//
// One port per marked field, named after the field; a marked list gives one port per element,
// named after the field, a space and the element's index ("branches 0", "branches 1").
// Ports are declared once, after the node's fields are read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/NodePort.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

class NodeGraph;
class GraphNode;

// Collects the ports a node declares.
class PortSet {
public:
    explicit PortSet(GraphNode& node) : node_(node) {}
    void Input(std::string_view name);
    void Output(std::string_view name);
    void InputList(std::string_view name, size_t count);
    void OutputList(std::string_view name, size_t count);
    // "name index", the port name of a list element.
    static std::string ListPortName(std::string_view name, size_t index);

private:
    void Add(std::string name, PortDirection direction);
    GraphNode& node_;
};

class GraphNode {
public:
    GraphNode() = default;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;
    virtual ~GraphNode() = default;

    // The node's identifier inside its graph; connections name nodes by it.
    std::string id;

    virtual void VisitFields(FieldVisitor& v) { v.Field("id", id); }
    virtual void DeclarePorts(PortSet& ports) { (void)ports; }

    // The graph holding this node (null before it is added to one).
    NodeGraph* Graph() const { return graph_; }
    // The registered kind name ("StartupSceneNode").
    std::string KindName() const;

    const std::vector<std::unique_ptr<NodePort>>& Ports() const { return ports_; }
    std::vector<NodePort*> Outputs() const;
    std::vector<NodePort*> Inputs() const;
    NodePort* GetPort(std::string_view name) const;
    NodePort* GetOutputPort(std::string_view name) const;
    NodePort* GetInputPort(std::string_view name) const;

private:
    friend class NodeGraph;
    friend class PortSet;
    NodeGraph* graph_ = nullptr;
    std::vector<std::unique_ptr<NodePort>> ports_;
};

}  // namespace platform

// Registers a node kind under its C++ short name, the "$type" of its entries in graph files.
#define SQUAD_REGISTER_GRAPH_NODE(T) SQUAD_REGISTER_POLYMORPHIC(::platform::GraphNode, T)
