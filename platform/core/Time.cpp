/*
 * Forwards each call to the TimeState of whichever engine is current at that moment; nothing is
 * kept here, so values change with the engine.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

float Time::DeltaTime() { return Engine::Current().Time().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Engine::Current().Time().fixedDeltaTime; }
float Time::TimeScale() { return Engine::Current().Time().timeScale; }
// A negative scale is stored as 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().Time().timeScale = scale < 0 ? 0 : scale; }
double Time::GameTime() { return Engine::Current().Time().time; }
double Time::UnscaledTime() { return Engine::Current().Time().unscaledTime; }
double Time::Realtime() { return Engine::Current().Time().realtimeSinceStartup; }
int64_t Time::FrameCount() { return Engine::Current().Time().frameCount; }
const TimeState& Time::State() { return Engine::Current().Time(); }

}  // namespace platform
