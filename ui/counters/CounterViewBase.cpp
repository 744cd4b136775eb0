/*
 * Joins the affixes and the number into one string, and visits both affixes for derived counters
 * to extend.
 */
#include "ui/counters/CounterViewBase.h"

#include "platform/reflect/FieldVisitor.h"

namespace ui {

std::string CounterViewBase::PrepareValue(int value) const { return Prefix + std::to_string(value) + Postfix; }

void CounterViewBase::VisitFields(platform::FieldVisitor& v) {
    v.Field("Prefix", Prefix);
    v.Field("Postfix", Postfix);
}

}  // namespace ui
