#pragma once
// Application start-up settings, and the configuration of the frame rate.
//
// Configs/FramerateConfig.json: { "TargetFrameRate": 60 }
#include "framework/config/ObjectConfig.h"

namespace flow {

class FramerateConfig : public framework::ObjectConfig<FramerateConfig> {
public:
    int TargetFrameRate = 60;
    void VisitFields(platform::FieldVisitor& v) override;
};

class AppSetup {
public:
    // Once per application start, after the boot scene has loaded: the platform's target frame
    // rate becomes FramerateConfig.TargetFrameRate (60 when the asset is missing, with a warning).
    static void Init();
    static void SetTargetFrameRate(int frameRate);
};

}  // namespace flow
