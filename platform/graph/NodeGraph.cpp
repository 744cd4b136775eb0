/*
 * Holds a graph's nodes, links their ports and keeps the process-wide table of graph kinds.
 * AddNode must come before Connect, because it declares the ports that Connect looks up. Claim and
 * Release guard the graph with one executor address, compared but never dereferenced.
 */
#include "platform/graph/NodeGraph.h"

#include <map>

#include "platform/content/ContentError.h"

namespace platform {

namespace {
// A function-local static is built on first use, so registrations that run during static
// initialization find a ready map. The transparent comparator lets Find search with a string_view
// directly.
std::map<std::string, GraphKind, std::less<>>& Kinds() {
    static std::map<std::string, GraphKind, std::less<>> kinds;
    return kinds;
}
}  // namespace

void GraphKinds::Register(GraphKind kind) {
    // Copied for the key, since the kind moves into the map with its own name. Registering a name
    // again replaces the earlier kind.
    std::string name = kind.name;
    Kinds().insert_or_assign(std::move(name), std::move(kind));
}

const GraphKind* GraphKinds::Find(std::string_view name) {
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second;
}

GraphNode* NodeGraph::FindNode(std::string_view id) const {
    for (const auto& n : nodes_)
        if (n->id == id) return n.get();
    return nullptr;
}

GraphNode& NodeGraph::AddNode(std::unique_ptr<GraphNode> node) {
    node->graph_ = this;
    // Declaring starts from an empty list.
    node->ports_.clear();
    PortSet ports(*node);
    node->DeclarePorts(ports);
    // Moving the pointer leaves the node at its address, so the ports' references to it stay
    // valid.
    nodes_.push_back(std::move(node));
    return *nodes_.back();
}

void NodeGraph::Connect(NodePort& output, NodePort& input) {
    output.connections_.push_back(&input);
    input.connections_.push_back(&output);
}

Status NodeGraph::Connect(std::string_view fromNode, std::string_view output, std::string_view toNode,
                          std::string_view input) {
    GraphNode* from = FindNode(fromNode);
    if (!from) return Status::Failed("no node \"" + std::string(fromNode) + "\"");
    GraphNode* to = FindNode(toNode);
    if (!to) return Status::Failed("no node \"" + std::string(toNode) + "\"");
    NodePort* out = from->GetOutputPort(output);
    if (!out)
        return Status::Failed("node \"" + from->id + "\" (" + from->KindName() + ") has no output port \"" +
                              std::string(output) + "\"");
    NodePort* in = to->GetInputPort(input);
    if (!in)
        return Status::Failed("node \"" + to->id + "\" (" + to->KindName() + ") has no input port \"" +
                              std::string(input) + "\"");
    Connect(*out, *in);
    return Status::Ok();
}

Status NodeGraph::Claim(const void* executor) {
    if (executor_ && executor_ != executor)
        return Status::Failed("graph " + (source_.empty() ? std::string("(built in code)") : source_) +
                              " already runs under another executor; a graph asset serves one executor at a time");
    executor_ = executor;
    return Status::Ok();
}

void NodeGraph::Release(const void* executor) {
    // A call from anyone but the holder changes nothing.
    if (executor_ == executor) executor_ = nullptr;
}

void ReadGraphFile(const std::string& fullPath, NodeGraph& graph) {
    std::vector<GraphProblem> problems = ReadGraph(Resources::ReadFile(fullPath), fullPath, graph);
    if (!problems.empty()) throw ContentError(fullPath, problems.front().path, problems.front().message);
}

}  // namespace platform
