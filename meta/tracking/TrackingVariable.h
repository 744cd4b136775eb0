#pragma once
// A serialisable reference to a tracked variable by name, and the helpers that name variables.
#include <string>

#include "framework/config/TypeName.h"
#include "meta/tracking/VariableData.h"

namespace platform {
class FieldVisitor;
}

namespace meta {

struct TrackingVariable {
    std::string Key;

    // The record of Key, created (and stored) when missing. With tracking off: an all-zero record.
    VariableData GetData() const;
    void VisitFields(platform::FieldVisitor& v);
};

// Marks a member with the name it is tracked under; nothing reads it at run time.
struct TrackableAttribute {
    std::string CustomName;
};

struct AnalyticsExtensions {
    // T's full name with its namespaces joined by full stops, a full stop, then the member's name
    // ("meta.TrackMaxScoreExample.Score"): stable names for the variables of a class.
    template <class T> static std::string GetMemberKey(const std::string& nameOfVariable) {
        return DottedName(framework::FullTypeName<T>()) + "." + nameOfVariable;
    }
    // The same; `variable` only helps the caller name T.
    template <class T> static std::string GetMemberKey(const T& /*variable*/, const std::string& nameOfVariable) {
        return GetMemberKey<T>(nameOfVariable);
    }
    // "a::b::C" -> "a.b.C"
    static std::string DottedName(const std::string& qualified);
};

}  // namespace meta
