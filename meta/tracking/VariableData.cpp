/*
 * Offers one float view of statistics that are kept in two parallel groups of fields, integers and
 * floats. Each named accessor hands both of its fields to Read or Write, which pick one by the
 * record's Type. GetValue adds a second choice on top: which of the statistics to read. The
 * visitor and the enum registrations describe the record by name for storing and loading.
 */
#include "meta/tracking/VariableData.h"

#include <stdexcept>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

namespace {

// The integer or float member of one statistic, by the record's Type.
float Read(TrackingVariableType type, int32_t i, float f) {
    // Without a default case, a number outside the enumeration leaves the switch and reaches the
    // throw. Integers beyond 16777216 can lose precision as a float: 16777217 reads as 16777216.
    switch (type) {
        case TrackingVariableType::Int: return static_cast<float>(i);
        case TrackingVariableType::Float: return f;
    }
    throw std::out_of_range(OutOfRangeMessage("Type"));
}

void Write(TrackingVariableType type, int32_t& i, float& f, float value) {
    switch (type) {
        // The value must fit int32_t once its fraction is dropped: 7.9 is stored as 7, but 3e9 has
        // no defined result.
        case TrackingVariableType::Int: i = static_cast<int32_t>(value); return;
        case TrackingVariableType::Float: f = value; return;
    }
    throw std::out_of_range(OutOfRangeMessage("Type"));
}

}  // namespace

std::string OutOfRangeMessage(const std::string& name) {
    return "Specified argument was out of the range of valid values. (Parameter '" + name + "')";
}

// With Type Float, MaxIntValue 12 and MaxFloatValue 3.5 this gives 3.5; the integer field is
// ignored.
float VariableData::MaxValue() const { return Read(Type, MaxIntValue, MaxFloatValue); }
void VariableData::MaxValue(float value) { Write(Type, MaxIntValue, MaxFloatValue, value); }
float VariableData::CurrentValue() const { return Read(Type, CurrentIntValue, CurrentFloatValue); }
void VariableData::CurrentValue(float value) { Write(Type, CurrentIntValue, CurrentFloatValue, value); }
float VariableData::AddValue() const { return Read(Type, AddIntValue, AddFloatValue); }
void VariableData::AddValue(float value) { Write(Type, AddIntValue, AddFloatValue, value); }
float VariableData::ReducedValue() const { return Read(Type, ReducedIntValue, ReducedFloatValue); }
void VariableData::ReducedValue(float value) { Write(Type, ReducedIntValue, ReducedFloatValue, value); }

// Two choices in a row: trackingType picks the accessor, then Type picks the field. Either one out
// of range throws, each naming its own parameter.
float VariableData::GetValue(TrackingType trackingType) const {
    switch (trackingType) {
        case TrackingType::Max: return MaxValue();
        case TrackingType::Current: return CurrentValue();
        case TrackingType::Added: return AddValue();
        case TrackingType::Reduced: return ReducedValue();
    }
    throw std::out_of_range(OutOfRangeMessage("trackingType"));
}

// Both groups are visited whatever Type says, so the idle group survives saving. The names are the
// stored member names; changing one cuts off existing records.
void VariableData::VisitFields(platform::FieldVisitor& v) {
    v.Field("Key", Key);
    v.Field("Type", Type);
    v.Field("MaxIntValue", MaxIntValue);
    v.Field("CurrentIntValue", CurrentIntValue);
    v.Field("AddIntValue", AddIntValue);
    v.Field("ReducedIntValue", ReducedIntValue);
    v.Field("MaxFloatValue", MaxFloatValue);
    v.Field("CurrentFloatValue", CurrentFloatValue);
    v.Field("AddFloatValue", AddFloatValue);
    v.Field("ReducedFloatValue", ReducedFloatValue);
}

}  // namespace meta

SQUAD_REGISTER_ENUM(meta::TrackingVariableType, {meta::TrackingVariableType::Int, "Int"},
                    {meta::TrackingVariableType::Float, "Float"});
SQUAD_REGISTER_ENUM(meta::TrackingType, {meta::TrackingType::Max, "Max"}, {meta::TrackingType::Current, "Current"},
                    {meta::TrackingType::Added, "Added"}, {meta::TrackingType::Reduced, "Reduced"});
SQUAD_REGISTER_TYPE(meta::VariableData);
