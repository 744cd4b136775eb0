/*
 * Builds node graphs from JSON text, from content files and in code, and checks their ports, their
 * connections and the problems they report. Two small types are registered so that the "$type"
 * names in the JSON can be turned into objects. Reading text returns a list of problems,
 * connecting in code returns a status, and loading a file as an asset throws instead, so each way
 * of failing is tested in its own form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "platform/content/ContentError.h"
#include "platform/graph/NodeGraph.h"

namespace {

using platform::GraphProblem;
using platform::NodeGraph;

// Its ports depend on its data: two entries in branches give the outputs "branches 0" and
// "branches 1". The fields therefore have to be read before the ports are declared, or connections
// to the list would find nothing.
struct TestGate : platform::GraphNode {
    float seconds = 1;
    std::vector<std::string> branches;
    void VisitFields(platform::FieldVisitor& v) override {
        // Visits the fields of the base as well, which an override would otherwise drop.
        GraphNode::VisitFields(v);
        v.Field("seconds", seconds);
        v.Field("branches", branches);
    }
    void DeclarePorts(platform::PortSet& p) override {
        p.Input("In");
        p.Output("Done");
        p.OutputList("branches", branches.size());
    }
};
SQUAD_REGISTER_GRAPH_NODE(TestGate);

struct TestGraph : NodeGraph {};
SQUAD_REGISTER_GRAPH(TestGraph);

std::vector<std::string> Texts(const std::vector<GraphProblem>& problems) {
    std::vector<std::string> out;
    // Joins path and message, so one search can check both.
    for (const GraphProblem& p : problems) out.push_back(p.path + ": " + p.message);
    return out;
}

TEST(NodeGraph, ReadsNodesPortsAndConnections) {
    TestGraph g;
    auto problems = ReadGraph(R"({"$type": "TestGraph",
        "nodes": [{"$type": "TestGate", "id": "a", "seconds": 2.5, "branches": ["x", "y"]},
                  {"$type": "TestGate", "id": "b"}],
        "connections": [{"from": "a", "output": "branches 1", "to": "b", "input": "In"},
                        {"from": "b", "output": "Done", "to": "a", "input": "In"}]})",
                              "Graphs/T.json", g);
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(problems.empty()) << Texts(problems).front();
    ASSERT_EQ(g.Nodes().size(), 2u);
    // The cast relies on the nodes keeping the order of the text, in which "a" comes first and is
    // a TestGate.
    auto& a = static_cast<TestGate&>(*g.Nodes()[0]);
    EXPECT_EQ(a.seconds, 2.5f);
    EXPECT_EQ(a.Graph(), &g);
    std::vector<std::string> outs;
    for (auto* p : a.Outputs()) outs.push_back(p->Name());
    // Outputs keep the order of their declaration, and list ports count from 0.
    EXPECT_EQ(outs, (std::vector<std::string>{"Done", "branches 0", "branches 1"}));
    ASSERT_NE(a.GetOutputPort("branches 1"), nullptr);
    EXPECT_EQ(&a.GetOutputPort("branches 1")->FirstConnection()->Node(), g.FindNode("b"));
    EXPECT_EQ(a.GetOutputPort("branches 0")->FirstConnection(), nullptr);
    EXPECT_EQ(a.GetOutputPort("In"), nullptr);  // an input is not an output
    // Both ends know the connection; the input of a has the one from b.
    EXPECT_EQ(&a.GetInputPort("In")->FirstConnection()->Node(), g.FindNode("b"));
}

TEST(NodeGraph, ReportsEveryProblemWithItsPath) {
    TestGraph g;
    auto problems = ReadGraph(R"({"nodes": [
            {"$type": "TestGate", "id": "a"},
            {"$type": "NoSuchNode", "id": "ghost"},
            {"$type": "TestGate", "id": "a"},
            {"$type": "TestGate", "id": "c", "seconds": "slow"}],
        "connections": [{"from": "a", "output": "Nope", "to": "a", "input": "In"},
                        {"from": "missing", "output": "Done", "to": "a", "input": "Out"},
                        {"from": "ghost", "output": "Done", "to": "a", "input": "In"}]})",
                              "Graphs/Bad.json", g);
    std::vector<std::string> t = Texts(problems);
    // Node problems come first, then those of the connections. The three bad nodes and the first
    // connection give one each, the second connection gives two because both of its ends are
    // checked, and the third gives one: 3 + 1 + 2 + 1 = 7.
    ASSERT_EQ(t.size(), 7u) << ::testing::PrintToString(t);
    EXPECT_NE(t[0].find("/nodes/1/$type: unknown node type \"NoSuchNode\""), std::string::npos) << t[0];
    EXPECT_NE(t[1].find("/nodes/2/id: duplicate node identifier \"a\" (first at /nodes/0)"), std::string::npos) << t[1];
    // Searching backwards from position 0 matches only at the start, so this fixes the path and
    // leaves the wording free.
    EXPECT_EQ(t[2].rfind("/nodes/3/seconds:", 0), 0u) << t[2];
    EXPECT_NE(t[3].find("/connections/0/output: node \"a\" (TestGate) has no output port \"Nope\""), std::string::npos) << t[3];
    EXPECT_NE(t[4].find("/connections/1/from: no node \"missing\""), std::string::npos) << t[4];
    EXPECT_NE(t[5].find("/connections/1/input: node \"a\" (TestGate) has no input port \"Out\""), std::string::npos) << t[5];
    // A node that is in the text but failed to read gets a different message from one that was
    // never there.
    EXPECT_NE(t[6].find("/connections/2/from: node \"ghost\" did not read"), std::string::npos) << t[6];
    EXPECT_EQ(g.Nodes().size(), 1u);  // only the first "a" read
}

TEST(NodeGraph, MalformedTextIsOneProblem) {
    // A syntax error, a wrong root, a wrong list and a wrong entry: each stops with a single
    // problem and no follow-ups.
    for (const char* text : {"{", "[]", "{\"nodes\": 3}", "{\"nodes\": [7]}"}) {
        TestGraph g;
        EXPECT_EQ(ReadGraph(text, "x.json", g).size(), 1u) << text;
    }
}

TEST(NodeGraph, LoadsAsAssetAndThrowsContentErrorForBrokenFile) {
    namespace fs = std::filesystem;
    squad_test::TempFolder content;
    fs::path dir = content.Path();
    fs::create_directories(dir / "Graphs");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // engine opens it.
    std::ofstream(dir / "Graphs/Good.json") << R"({"$type": "TestGraph", "nodes": [{"$type": "TestGate", "id": "a"}]})";
    std::ofstream(dir / "Graphs/Bad.json") << R"({"$type": "TestGraph", "nodes": [{"$type": "TestGate", "id": "a"}],
        "connections": [{"from": "a", "output": "Done", "to": "z", "input": "In"}]})";
    {
        squad_test::TestEngine engine(dir.string());
        auto good = platform::Resources::Load<TestGraph>("Graphs/Good");
        ASSERT_NE(good, nullptr);
        EXPECT_NE(good->FindNode("a"), nullptr);
        try {
            platform::Resources::Load<TestGraph>("Graphs/Bad");
            FAIL() << "expected a content error";
        } catch (const platform::ContentError& e) {
            // The path points at the end that names the missing node "z", not just at the
            // connection.
            EXPECT_EQ(e.JsonPath(), "/connections/0/to");
            EXPECT_NE(e.File().find("Bad.json"), std::string::npos);
        }
    }
}

TEST(NodeGraph, OneExecutorAtATime) {
    TestGraph g;
    int first = 0, second = 0;
    EXPECT_TRUE(g.Claim(&first).IsOk());
    // A holder is known by its address and may claim again. Claims are not counted: the single
    // release further down frees the graph.
    EXPECT_TRUE(g.Claim(&first).IsOk());
    platform::Status refused = g.Claim(&second);
    ASSERT_FALSE(refused.IsOk());
    EXPECT_NE(refused.Error().find("one executor at a time"), std::string::npos);
    g.Release(&second);  // not the holder: nothing changes
    EXPECT_FALSE(g.Claim(&second).IsOk());
    g.Release(&first);
    EXPECT_TRUE(g.Claim(&second).IsOk());
}

TEST(NodeGraph, ConnectInCodeNamesWhatIsMissing) {
    TestGraph g;
    g.Add<TestGate>("a");
    g.Add<TestGate>("b");
    EXPECT_TRUE(g.Connect("a", "Done", "b", "In").IsOk());
    EXPECT_EQ(g.Connect("a", "Done", "q", "In").Error(), "no node \"q\"");
    // "In" does exist on the node, but as an input, so looking it up as an output fails.
    EXPECT_NE(g.Connect("a", "In", "b", "In").Error().find("no output port \"In\""), std::string::npos);
}

}  // namespace
