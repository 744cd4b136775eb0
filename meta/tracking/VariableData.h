#pragma once
// Running statistics of one tracked value (VariableTracker): the current value, the highest
// value seen, the total of all increases and the total of all decreases, kept as integers or as
// floats. Saved as a JSON record whose members are the field names below (Type by member name,
// "Int" or "Float").
#include <cstdint>
#include <string>

namespace platform {
class FieldVisitor;
}

namespace meta {

enum class TrackingVariableType { Int = 0, Float = 1 };

// Which statistic of a record to read.
enum class TrackingType { Max = 0, Current = 1, Added = 2, Reduced = 3 };

struct VariableData {
    std::string Key;
    TrackingVariableType Type = TrackingVariableType::Int;  // the group the last update wrote
    int32_t MaxIntValue = 0;
    int32_t CurrentIntValue = 0;
    int32_t AddIntValue = 0;
    int32_t ReducedIntValue = 0;      // a positive amount
    float MaxFloatValue = 0;
    float CurrentFloatValue = 0;
    float AddFloatValue = 0;
    float ReducedFloatValue = 0;      // a positive amount

    // The field of the group named by Type (a float written to an integer field is truncated).
    // A Type outside the enumeration throws std::out_of_range naming "Type".
    float MaxValue() const;
    void MaxValue(float value);
    float CurrentValue() const;
    void CurrentValue(float value);
    float AddValue() const;
    void AddValue(float value);
    float ReducedValue() const;
    void ReducedValue(float value);

    // One of the four statistics; another value throws std::out_of_range naming "trackingType".
    float GetValue(TrackingType trackingType) const;

    void VisitFields(platform::FieldVisitor& v);
};

// The text of an argument-out-of-range error about the parameter `name`.
std::string OutOfRangeMessage(const std::string& name);

}  // namespace meta
