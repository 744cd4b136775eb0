#pragma once
// Metadata for editor tooling about configuration classes (nothing at run time reads it).
#include <string>
#include <string_view>
#include <utility>

namespace framework {

struct ConfigAttribute {
    static constexpr int UndefinedOrderId = -1;
    std::string Name;
    int OrderId = UndefinedOrderId;

    ConfigAttribute(std::string name, int order = UndefinedOrderId) : Name(std::move(name)), OrderId(order) {}
    virtual ~ConfigAttribute() = default;

    // Negative when this sorts first. Against no attribute (null) or one without an order this one
    // sorts first; equal orders compare the names ordinally; else the smaller order sorts first.
    int CompareTo(const ConfigAttribute* other) const {
        if (!other || other->OrderId == UndefinedOrderId) return -1;
        if (OrderId == other->OrderId) {
            int c = Name.compare(other->Name);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        return OrderId < other->OrderId ? -1 : 1;
    }
};

struct ConfigGroupAttribute {
    static constexpr const char* DefaultGroup = "Core";
    std::string Name = DefaultGroup;
};

// A configuration shown under another one (`Parent` names the parent configuration type).
struct SubConfigAttribute : ConfigAttribute {
    SubConfigAttribute(std::string parent, std::string name, int order = UndefinedOrderId)
        : ConfigAttribute(std::move(name), order), Parent(std::move(parent)) {}
    std::string Parent;
};

}  // namespace framework
