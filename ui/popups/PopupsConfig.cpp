/*
 * Names the config's fields for reading; the order of "popups" matters, because both GetPopup
 * lookups take the first match.
 */
#include "ui/popups/PopupsConfig.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void PopupsConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("AfterWin", AfterWin);
    v.Field("AfterLose", AfterLose);
    v.Field("popups", popups);
    v.Field("PopupsBackground", PopupsBackground);
}

}  // namespace ui

SQUAD_REGISTER_TYPE(ui::PopupsConfig);
SQUAD_CONFIG(ui::PopupsConfig);
