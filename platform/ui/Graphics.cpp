/*
 * Lists the fields of the drawable UI components for a FieldVisitor, and registers the concrete
 * components and their enums under text names. Image, RawImage and Text each pass the visitor to
 * Graphic first and then add their own fields, while Outline lists just its own two. The remaining
 * code works out a graphic's final opacity and keeps an image's fill amount in range.
 */
#include "platform/math/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

// The colour's alpha is multiplied by the product of the canvas groups above the node. For
// example, alpha 0.5 under groups of 0.5 and 0.8 gives 0.2.
float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(Node()); }

void Graphic::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

// Values outside 0..1 are pinned to the nearer end, so 1.3 is stored as 1 and -0.2 as 0.
void Image::SetFillAmount(float value) { fillAmount = mathf::Clamp01(value); }

void Image::VisitFields(FieldVisitor& v) {
    // Without this call an Image would lose the inherited color and raycastTarget fields from its
    // visited set.
    Graphic::VisitFields(v);
    v.Field("sprite", sprite);
    // "type" names the component in content files, so the image type goes by another name.
    v.Field("imageType", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
    v.Field("cornerRadius", cornerRadius);
}

void RawImage::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("texture", texture);
    v.Field("uvRect", uvRect);
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("bold", bold);
}

void Outline::VisitFields(FieldVisitor& v) {
    v.Field("effectColor", effectColor);
    v.Field("effectDistance", effectDistance);
}

// Each name is a literal separate from its enumerator, so renaming the enumerator leaves the
// registered text as it was, and a new enumerator needs its own pair here.
SQUAD_REGISTER_ENUM(ImageType, {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"});
SQUAD_REGISTER_ENUM(FillMethod, {FillMethod::Horizontal, "Horizontal"},
                                 {FillMethod::Vertical, "Vertical"},
                                 {FillMethod::Radial90, "Radial90"},
                                 {FillMethod::Radial180, "Radial180"},
                                 {FillMethod::Radial360, "Radial360"});
SQUAD_REGISTER_ENUM(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"},
                                 {TextAnchor::UpperCenter, "UpperCenter"},
                                 {TextAnchor::UpperRight, "UpperRight"},
                                 {TextAnchor::MiddleLeft, "MiddleLeft"},
                                 {TextAnchor::MiddleCenter, "MiddleCenter"},
                                 {TextAnchor::MiddleRight, "MiddleRight"},
                                 {TextAnchor::LowerLeft, "LowerLeft"},
                                 {TextAnchor::LowerCenter, "LowerCenter"},
                                 {TextAnchor::LowerRight, "LowerRight"});
SQUAD_REGISTER_COMPONENT(Image);
SQUAD_REGISTER_COMPONENT(RawImage);
SQUAD_REGISTER_COMPONENT(Text);
SQUAD_REGISTER_COMPONENT(Outline);

}  // namespace platform
