#pragma once
// Backgrounds in a gradient of four corner colours: when first started each makes a 2 x 2 texture
// of the colours (clamped at the edges) whose bilinear sampling spreads them over the widget.
//   GradientColorize        gives the texture to a raw image
//   GradientColorizeSprite  gives an image a one-texel picture cut from it at (0, 0)
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

namespace gameplay {

class GradientColors : public platform::Component {
public:
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Color LeftDownColor = platform::Color::White();
    platform::Color LeftUpColor = platform::Color::White();
    platform::Color RightDownColor = platform::Color::White();
    platform::Color RightUpColor = platform::Color::White();

protected:
    // The 2 x 2 texture of the four colours, uploaded.
    std::shared_ptr<platform::Texture2D> MakeTexture();
    std::shared_ptr<platform::Texture2D> _texture2d;
};

class GradientColorize : public GradientColors {
public:
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::RawImage> BackgroundRawImage;
};

class GradientColorizeSprite : public GradientColors {
public:
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Image> BackgroundImage;
};

}  // namespace gameplay
