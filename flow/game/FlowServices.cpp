#include "flow/game/FlowServices.h"

namespace flow::services {

float AfterWinDelay() { return 3.0f; }
float AfterLoseDelay() { return 3.0f; }
void PlaySoundFx(const char*) {}

}  // namespace flow::services
