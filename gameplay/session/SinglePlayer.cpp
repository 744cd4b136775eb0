/*
 * Registers SinglePlayer with the type registry; its behaviour is in the header.
 */
#include "gameplay/session/SinglePlayer.h"

#include "platform/reflect/TypeRegistry.h"

SQUAD_REGISTER_COMPONENT(gameplay::SinglePlayer);
