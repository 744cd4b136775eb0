/*
 * Applies the configured target frame rate to the platform at start-up, keeping the class default
 * when the configuration cannot be loaded.
 */
#include "flow/game/AppSetup.h"

#include <exception>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"

namespace flow {

void FramerateConfig::VisitFields(platform::FieldVisitor& v) { v.Field("TargetFrameRate", TargetFrameRate); }

void AppSetup::Init() {
    // A default-constructed config supplies the fallback of 60, so the default is written only in
    // the class and an exception below leaves it in place.
    int frameRate = FramerateConfig().TargetFrameRate;
    try {
        frameRate = FramerateConfig::Instance()->TargetFrameRate;
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("AppSetup: ") + e.what() + "; target frame rate stays " +
                               std::to_string(frameRate));
    }
    SetTargetFrameRate(frameRate);
}

void AppSetup::SetTargetFrameRate(int frameRate) { platform::Application::SetTargetFrameRate(frameRate); }

SQUAD_CONFIG(FramerateConfig);

}  // namespace flow
