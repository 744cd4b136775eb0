#pragma once
// Visible UI widgets: images, raw images and text labels. The window runtime draws them; tests
// read their state.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Texture2D;
struct Sprite;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;   // takes part in pointer hit tests

    RectTransform* Rect() const { return GetComponent<RectTransform>(); }
    // Colour alpha times the canvas groups' alpha.
    float EffectiveAlpha() const;
    void VisitFields(FieldVisitor& v) override;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;                 // picture path below the content root ("Sprites/Coin.png"); empty: a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;               // 0..1, used when type is Filled
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = -1;            // canvas units of a pictureless image's rounded corners; -1: the painter's default
    std::shared_ptr<Sprite> runtimeSprite;  // a picture made in code (not content); drawn instead of `sprite`

    void SetFillAmount(float value);
    void VisitFields(FieldVisitor& v) override;
};

class RawImage : public Graphic {
public:
    std::string texture;                // picture path below the content root
    Vec4 uvRect{0, 0, 1, 1};            // x, y, width, height in texture space
    std::shared_ptr<Texture2D> runtimeTexture;  // a texture made in code (not content); drawn instead of `texture`
    void VisitFields(FieldVisitor& v) override;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    void VisitFields(FieldVisitor& v) override;
};

// Draws an outline around the graphic on the same node while enabled.
class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform
