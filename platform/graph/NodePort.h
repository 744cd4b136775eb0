#pragma once
// A named input or output of a graph node. Ports belong to their node (which belongs to its
// graph); connections link an output to an input and are kept on both ends, in the order the
// graph's connections list them.
#include <string>
#include <vector>

namespace platform {

class GraphNode;

enum class PortDirection { Input, Output };

class NodePort {
public:
    NodePort(GraphNode& node, std::string name, PortDirection direction)
        : node_(&node), name_(std::move(name)), direction_(direction) {}
    NodePort(const NodePort&) = delete;
    NodePort& operator=(const NodePort&) = delete;

    const std::string& Name() const { return name_; }
    PortDirection Direction() const { return direction_; }
    bool IsOutput() const { return direction_ == PortDirection::Output; }
    // The node this port belongs to.
    GraphNode& Node() const { return *node_; }
    // The ports on the other ends of this port's connections.
    const std::vector<NodePort*>& Connections() const { return connections_; }
    bool IsConnected() const { return !connections_.empty(); }
    // The first connected port, or nullptr when the port is not connected.
    NodePort* FirstConnection() const { return connections_.empty() ? nullptr : connections_.front(); }

private:
    friend class NodeGraph;
    GraphNode* node_;
    std::string name_;
    PortDirection direction_;
    std::vector<NodePort*> connections_;
};

}  // namespace platform
