#pragma once
// A node graph: nodes of registered kinds with named ports, and connections from output ports to
// input ports. Graphs are content files (see content/README.md, "Node graphs") read by
// GraphReader; a graph kind derives from NodeGraph and registers with SQUAD_REGISTER_GRAPH, which
// also makes Resources::Load<Kind>(path) read it.
//
// A graph asset carries the runtime state of the one executor that runs it: Claim() refuses a
// second executor while the first holds it, so two executors never share that state silently.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"
#include "platform/graph/GraphNode.h"

namespace platform {

class NodeGraph {
public:
    NodeGraph() = default;
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;
    virtual ~NodeGraph() = default;

    // The nodes in file order.
    const std::vector<std::unique_ptr<GraphNode>>& Nodes() const { return nodes_; }
    GraphNode* FindNode(std::string_view id) const;
    // Adds a node whose fields are set; declares its ports. Returns the node.
    GraphNode& AddNode(std::unique_ptr<GraphNode> node);
    template <class T> T& Add(std::string id) {
        auto node = std::make_unique<T>();
        node->id = std::move(id);
        return static_cast<T&>(AddNode(std::move(node)));
    }
    // Connects an output port to an input port; fails naming what is missing.
    Status Connect(std::string_view fromNode, std::string_view output, std::string_view toNode, std::string_view input);
    static void Connect(NodePort& output, NodePort& input);

    // The file the graph was read from (or "" for a graph built in code).
    const std::string& Source() const { return source_; }
    void SetSource(std::string source) { source_ = std::move(source); }

    // Reserves the graph for one executor (any stable address naming it). Claiming again by the
    // holder succeeds; another executor is refused until the holder releases it.
    Status Claim(const void* executor);
    void Release(const void* executor);
    bool IsClaimed() const { return executor_ != nullptr; }

private:
    std::vector<std::unique_ptr<GraphNode>> nodes_;
    std::string source_;
    const void* executor_ = nullptr;
};

// Graph kinds by name, for the readers and the content check.
struct GraphKind {
    std::string name;
    std::unique_ptr<NodeGraph> (*create)() = nullptr;
};

class GraphKinds {
public:
    static void Register(GraphKind kind);
    static const GraphKind* Find(std::string_view name);
    // Registers a loader reading graph files into T.
    template <class T> static void RegisterAsset(const char* qualifiedName);
};

struct GraphProblem {
    std::string path;     // JSON path inside the file
    std::string message;  // what is wrong there
};

// Reads a graph file's text into `graph` (whose kind the caller chose); returns every problem found
// (malformed text, unknown node kind, field of the wrong kind, duplicate or missing node id,
// connection to a missing node or port), each with its JSON path. Nodes and connections that read
// are kept.
std::vector<GraphProblem> ReadGraph(const std::string& text, const std::string& source, NodeGraph& graph);

// Reads a graph file from disk; throws ContentError for the first problem (the content check
// lists them all).
void ReadGraphFile(const std::string& fullPath, NodeGraph& graph);

}  // namespace platform

#include "platform/resources/Resources.h"

template <class T>
void platform::GraphKinds::RegisterAsset(const char* qualifiedName) {
    Register({TypeRegistry::ShortName(qualifiedName), []() -> std::unique_ptr<NodeGraph> { return std::make_unique<T>(); }});
    Resources::RegisterLoader<T>(".json", [](const std::string& fullPath, const std::string&) -> std::shared_ptr<void> {
        auto graph = std::make_shared<T>();
        ReadGraphFile(fullPath, *graph);
        return graph;
    });
}

// Registers a graph kind (its "$type" in graph files) and its asset loader.
#define SQUAD_REGISTER_GRAPH(T) SQUAD_DETAIL_REGISTRAR([] { ::platform::GraphKinds::RegisterAsset<T>(#T); })
