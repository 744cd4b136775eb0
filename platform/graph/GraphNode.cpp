/*
 * Turns a node's port declarations into NodePort objects and finds them again by name or
 * direction. The four declaring calls of PortSet end in Add, which appends to the node's own list,
 * so ports keep declaration order. Lookups scan that list and return raw pointers, while the node
 * keeps ownership.
 */
#include "platform/graph/GraphNode.h"

#include <typeinfo>

namespace platform {

std::string PortSet::ListPortName(std::string_view name, size_t index) {
    return std::string(name) + " " + std::to_string(index);
}

void PortSet::Add(std::string name, PortDirection direction) {
    // The lookup ignores direction, so the first declaration wins: Input("a") followed by
    // Output("a") leaves one port, an input.
    if (node_.GetPort(name)) return;  // a port name is declared once; a repeat names the same port
    node_.ports_.push_back(std::make_unique<NodePort>(node_, std::move(name), direction));
}

void PortSet::Input(std::string_view name) { Add(std::string(name), PortDirection::Input); }
void PortSet::Output(std::string_view name) { Add(std::string(name), PortDirection::Output); }
void PortSet::InputList(std::string_view name, size_t count) {
    for (size_t i = 0; i < count; ++i) Add(ListPortName(name, i), PortDirection::Input);
}
void PortSet::OutputList(std::string_view name, size_t count) {
    for (size_t i = 0; i < count; ++i) Add(ListPortName(name, i), PortDirection::Output);
}

std::string GraphNode::KindName() const {
    // typeid(*this) yields the derived kind because the class is virtual; a kind missing from the
    // registry falls back to the base name.
    if (const std::string* name = TypeRegistry::PolymorphicName(typeid(GraphNode), typeid(*this))) return *name;
    return "GraphNode";
}

std::vector<NodePort*> GraphNode::Outputs() const {
    std::vector<NodePort*> out;
    for (const auto& p : ports_)
        if (p->IsOutput()) out.push_back(p.get());
    return out;
}

std::vector<NodePort*> GraphNode::Inputs() const {
    std::vector<NodePort*> in;
    for (const auto& p : ports_)
        if (!p->IsOutput()) in.push_back(p.get());
    return in;
}

NodePort* GraphNode::GetPort(std::string_view name) const {
    for (const auto& p : ports_)
        if (p->Name() == name) return p.get();
    return nullptr;
}

NodePort* GraphNode::GetOutputPort(std::string_view name) const {
    NodePort* p = GetPort(name);
    // A port of the other direction counts as missing.
    return p && p->IsOutput() ? p : nullptr;
}

NodePort* GraphNode::GetInputPort(std::string_view name) const {
    NodePort* p = GetPort(name);
    return p && !p->IsOutput() ? p : nullptr;
}

}  // namespace platform
