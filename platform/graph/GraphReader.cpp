// Reading graph files: every problem is collected (the content check lists them all), a node that
// does not read is left out and the connections naming it are reported.
#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/graph/NodeGraph.h"
#include "platform/reflect/Json.h"

namespace platform {

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string KnownNodeKinds() {
    std::string known;
    for (const std::string& n : TypeRegistry::PolymorphicNames(typeid(GraphNode))) known += (known.empty() ? "" : ", ") + n;
    return known;
}

// Lists one direction's ports for an error message, such as "done", "branches 0" with the quotes
// kept, or the bare word none.
std::string PortList(const GraphNode& node, PortDirection direction) {
    std::string list;
    for (const auto& p : node.Ports())
        if (p->Direction() == direction) list += (list.empty() ? "" : ", ") + Quoted(p->Name());
    return list.empty() ? "none" : list;
}

struct NodeRead {
    std::unique_ptr<GraphNode> node;
    std::string kind;
};

// Adds each readable entry to the graph in file order. An entry that has a usable identifier but
// fails to read goes into failedIds with its index, so ReadConnections can tell a broken node from
// one that was never there.
void ReadNodes(const nlohmann::json& nodes, const std::string& source, NodeGraph& graph,
               std::vector<GraphProblem>& problems, std::map<std::string, size_t>& failedIds) {
    std::map<std::string, size_t> firstAt;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const nlohmann::json& entry = nodes[i];
        std::string at = "/nodes/" + std::to_string(i);
        if (!entry.is_object()) {
            problems.push_back({at, "expected a node object"});
            continue;
        }
        auto idIt = entry.find("id");
        // A missing, non-string or empty identifier all become "" here and give the same problem.
        std::string id = idIt != entry.end() && idIt->is_string() ? idIt->get<std::string>() : "";
        if (id.empty()) {
            problems.push_back({at + "/id", "expected the node's identifier (a non-empty string)"});
            continue;
        }
        if (auto seen = firstAt.find(id); seen != firstAt.end()) {
            problems.push_back({at + "/id", "duplicate node identifier " + Quoted(id) + " (first at /nodes/" +
                                                std::to_string(seen->second) + ")"});
            continue;
        }
        // Recorded before the entry is read, so a later entry with the same identifier is a
        // duplicate even if this one fails. With "a" at 0 and 3, entry 3 is reported and skipped,
        // and connections to "a" mean entry 0.
        firstAt.emplace(id, i);
        NodeRead read;
        // Remembers the count so the check after the read can tell whether the callback has
        // already reported this entry.
        size_t before = problems.size();
        try {
            // The reader takes text, so the entry is serialized again. The callback gets the kind,
            // creates the matching node in read.node and hands back its fields to be filled.
            bool ok = json::ReadObjectOfKind(
                entry.dump(),
                [&](const std::string* kind) -> std::optional<FieldValue> {
                    if (!kind) {
                        problems.push_back({at + "/$type", "expected the node's kind"});
                        return std::nullopt;
                    }
                    read.kind = *kind;
                    if (!TypeRegistry::CreatePolymorphic(typeid(GraphNode), *kind, &read.node)) {
                        problems.push_back({at + "/$type", "unknown node type " + Quoted(*kind) + " (known: " +
                                                               KnownNodeKinds() + ")"});
                        return std::nullopt;
                    }
                    return MakeFieldValue(*read.node);
                },
                source);
            // Adds the general message only when nothing more precise was reported, so an unknown
            // kind gives one problem and not two.
            if (!ok && problems.size() == before) problems.push_back({at, "expected a node object"});
        } catch (const ContentError& e) {
            // The error's path is relative to the entry, so the entry's own path goes in front:
            // "/nodes/2" and "/seconds" give "/nodes/2/seconds".
            problems.push_back({at + e.JsonPath(), e.Message()});
            // Drops the partly filled node, which sends the entry to failedIds below.
            read.node.reset();
        }
        if (!read.node) {
            failedIds.emplace(id, i);
            continue;
        }
        read.node->id = id;  // as checked above, whatever the node's own reading did
        graph.AddNode(std::move(read.node));
    }
}

// Needs the nodes to be in the graph already, so a connection may name them in any order. Both
// ends are checked independently, and a link is made only when both ports are found.
void ReadConnections(const nlohmann::json& connections, const NodeGraph& graph,
                     const std::map<std::string, size_t>& failedIds, std::vector<GraphProblem>& problems) {
    for (size_t i = 0; i < connections.size(); ++i) {
        const nlohmann::json& c = connections[i];
        std::string at = "/connections/" + std::to_string(i);
        if (!c.is_object()) {
            problems.push_back({at, "expected a connection object {\"from\", \"output\", \"to\", \"input\"}"});
            continue;
        }
        // Returns a pointer into the parsed JSON, valid while that document lives, or null once
        // the problem is reported.
        auto text = [&](const char* member) -> const std::string* {
            auto it = c.find(member);
            if (it == c.end() || !it->is_string()) {
                problems.push_back({at + "/" + member, "expected a string"});
                return nullptr;
            }
            return it->get_ptr<const std::string*>();
        };
        // All four members are fetched before any is used, so an empty object reports four
        // problems at once.
        const std::string* from = text("from");
        const std::string* output = text("output");
        const std::string* to = text("to");
        const std::string* input = text("input");
        auto node = [&](const std::string* id, const char* member) -> GraphNode* {
            // A null identifier was already reported by text, so nothing is added here.
            if (!id) return nullptr;
            if (GraphNode* n = graph.FindNode(*id)) return n;
            if (failedIds.count(*id))
                problems.push_back({at + "/" + member, "node " + Quoted(*id) + " did not read (see /nodes/" +
                                                           std::to_string(failedIds.at(*id)) + ")"});
            else
                problems.push_back({at + "/" + member, "no node " + Quoted(*id) + " in the graph"});
            return nullptr;
        };
        GraphNode* fromNode = node(from, "from");
        GraphNode* toNode = node(to, "to");
        NodePort* out = nullptr;
        NodePort* in = nullptr;
        // The port is looked up only if its node and name were both found; otherwise the cause is
        // already listed and a second message would only repeat it.
        if (fromNode && output && !(out = fromNode->GetOutputPort(*output)))
            problems.push_back({at + "/output", "node " + Quoted(fromNode->id) + " (" + fromNode->KindName() +
                                                    ") has no output port " + Quoted(*output) + " (outputs: " +
                                                    PortList(*fromNode, PortDirection::Output) + ")"});
        if (toNode && input && !(in = toNode->GetInputPort(*input)))
            problems.push_back({at + "/input", "node " + Quoted(toNode->id) + " (" + toNode->KindName() +
                                                   ") has no input port " + Quoted(*input) + " (inputs: " +
                                                   PortList(*toNode, PortDirection::Input) + ")"});
        if (out && in) NodeGraph::Connect(*out, *in);
    }
}

}  // namespace

// An empty result means the whole file read. Nodes come before connections because connections
// resolve against the nodes added to the graph.
std::vector<GraphProblem> ReadGraph(const std::string& text, const std::string& source, NodeGraph& graph) {
    std::vector<GraphProblem> problems;
    // Set before parsing, so the graph knows its file even when the text is malformed.
    graph.SetSource(source);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        // An empty path stands for the document as a whole.
        problems.push_back({"", std::string("malformed JSON (") + e.what() + ")"});
        return problems;
    }
    if (!j.is_object()) {
        problems.push_back({"", "expected a graph object {\"$type\", \"nodes\", \"connections\"}"});
        return problems;
    }
    std::map<std::string, size_t> failedIds;
    if (auto nodes = j.find("nodes"); nodes == j.end() || !nodes->is_array())
        problems.push_back({"/nodes", "expected a list of nodes"});
    else
        ReadNodes(*nodes, source, graph, problems, failedIds);
    // Connections are optional, unlike nodes: a file without them reads without a problem, but a
    // value that is not a list is reported.
    if (auto connections = j.find("connections"); connections != j.end()) {
        if (!connections->is_array())
            problems.push_back({"/connections", "expected a list of connections"});
        else
            ReadConnections(*connections, graph, failedIds, problems);
    }
    return problems;
}

}  // namespace platform
