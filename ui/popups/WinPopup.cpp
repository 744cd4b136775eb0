#include "ui/popups/WinPopup.h"

#include "platform/reflect/TypeRegistry.h"

SQUAD_REGISTER_COMPONENT(ui::WinPopup);
