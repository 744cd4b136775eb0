#pragma once
// How a fadeable renderer fades: whether fading is on, the alpha it fades out to and the seconds
// of each direction.
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class FadeableParameters {
public:
    bool Enabled() const { return _enabled; }
    float Alpha() const { return _alpha; }
    float FadeInDuration() const { return _fadeInDuration; }    // seconds back to opaque
    float FadeOutDuration() const { return _fadeOutDuration; }  // seconds down to Alpha()

    void VisitFields(platform::FieldVisitor& v);

private:
    bool _enabled = true;
    float _alpha = 0.2f;
    float _fadeInDuration = 1;
    float _fadeOutDuration = 1;
};

}  // namespace gameplay
