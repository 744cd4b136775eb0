// Registration of the pooling module's components for content.
#include "framework/pooling/IPoolable.h"
#include "framework/pooling/PoolBeacon.h"
#include "platform/reflect/TypeRegistry.h"

SQUAD_REGISTER_COMPONENT(framework::PoolableNode);
SQUAD_REGISTER_COMPONENT(framework::PoolBeacon);
