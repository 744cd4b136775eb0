/*
 * Registers RecordingLevel so that level templates can name it as a component.
 */
#include "flow/FlowFixture.h"

#include "platform/reflect/TypeRegistry.h"

namespace flow_test {
SQUAD_REGISTER_COMPONENT(RecordingLevel);
}  // namespace flow_test
