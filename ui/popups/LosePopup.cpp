#include "ui/popups/LosePopup.h"

#include "platform/reflect/TypeRegistry.h"

SQUAD_REGISTER_COMPONENT(ui::LosePopup);
