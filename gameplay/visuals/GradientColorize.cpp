/*
 * Start builds the texture from the four colours and then hands it to the widget the component
 * refers to. The base class owns the colours and the texture, and each subclass adds only its
 * widget and the way to attach the picture. The colours are read just in Start, so a later change
 * to them does not reach a texture already made.
 */
#include "gameplay/visuals/GradientColorize.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void GradientColors::VisitFields(platform::FieldVisitor& v) {
    v.Field("LeftDownColor", LeftDownColor);
    v.Field("LeftUpColor", LeftUpColor);
    v.Field("RightDownColor", RightDownColor);
    v.Field("RightUpColor", RightUpColor);
}

std::shared_ptr<platform::Texture2D> GradientColors::MakeTexture() {
    auto texture = std::make_shared<platform::Texture2D>(2, 2, false);
    // The first coordinate picks left or right and the second picks down or up, so LeftUpColor
    // belongs at (0, 1).
    texture->SetPixel(0, 0, LeftDownColor);
    texture->SetPixel(0, 1, LeftUpColor);
    texture->SetPixel(1, 0, RightDownColor);
    texture->SetPixel(1, 1, RightUpColor);
    texture->wrapMode = platform::TextureWrapMode::Clamp;
    texture->Apply();
    return texture;
}

void GradientColorize::Start() {
    _texture2d = MakeTexture();
    // With no widget to resolve, the texture is still made and kept in _texture2d, but nothing
    // shows it.
    if (platform::RawImage* image = BackgroundRawImage.Get()) image->runtimeTexture = _texture2d;
}

void GradientColorize::VisitFields(platform::FieldVisitor& v) {
    GradientColors::VisitFields(v);
    v.Field("BackgroundRawImage", BackgroundRawImage);
}

void GradientColorizeSprite::Start() {
    _texture2d = MakeTexture();
    if (platform::Image* image = BackgroundImage.Get())
        image->runtimeSprite = platform::Sprite::Create(_texture2d, {0, 0, 1, 1}, {0, 0});
}

void GradientColorizeSprite::VisitFields(platform::FieldVisitor& v) {
    GradientColors::VisitFields(v);
    v.Field("BackgroundImage", BackgroundImage);
}

SQUAD_REGISTER_COMPONENT(GradientColorize);
SQUAD_REGISTER_COMPONENT(GradientColorizeSprite);

}  // namespace gameplay
