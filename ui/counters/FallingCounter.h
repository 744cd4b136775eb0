#pragma once
// A counter that shows each value as a short-lived floating text: UpdateValue creates a copy of
// the FallingText template at the spawn point plus a random offset (uniform per axis in
// `ranges`, world units), shows Prefix + value + Postfix in the optional colour, plays its fade
// and destroys the copy `_duration` seconds (game time) later.
#include <memory>

#include "platform/content/Template.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/reflect/AssetRef.h"
#include "ui/counters/CounterViewBase.h"

namespace ui {

class FallingCounter : public CounterViewBase {
public:
    struct SpawnParameters {
        struct Ranges {
            platform::Vec2 x{-1.5f, 1.5f};  // min, max
            platform::Vec2 y{0, 0.5f};
            platform::Vec2 z{-1.5f, 1.5f};
            void VisitFields(platform::FieldVisitor& v);
        };
        platform::AssetRef<platform::Template> prefab;  // a FallingText template
        platform::Ref<platform::SceneNode> spawnPoint;
        Ranges ranges;
        void VisitFields(platform::FieldVisitor& v);
    };
    struct OptionalSettings {
        platform::Color color = platform::Color::White();
        void VisitFields(platform::FieldVisitor& v);
    };

    float _duration = 0.7f;
    SpawnParameters _spawn;
    OptionalSettings _optional;

    void UpdateValue(int value) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
