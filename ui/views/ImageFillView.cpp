/*
 * Writes the normalised value to an image's fill amount and hides the view once it is full. Awake
 * and Reset both go through the virtual PrepareImage, so each kind sets its own fill method.
 */
#include "ui/views/ImageFillView.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace ui {

void ImageFillView::Awake() {
    if (platform::Image* image = FillingImage.Get()) PrepareImage(*image);
}

void ImageFillView::PrepareImage(platform::Image& image) { image.type = platform::ImageType::Filled; }

void CircleFillView::PrepareImage(platform::Image& image) {
    ImageFillView::PrepareImage(image);
    image.fillMethod = platform::FillMethod::Radial360;
}

void SemicircleFillView::PrepareImage(platform::Image& image) {
    // Calls the bar's version directly, skipping CircleFillView, whose 360-degree method would be
    // replaced on the next line anyway.
    ImageFillView::PrepareImage(image);
    image.fillMethod = platform::FillMethod::Radial180;
}

void ImageFillView::InternalSetValue(float value) {
    if (platform::Image* image = FillingImage.Get()) image->SetFillAmount(value);
}

void ImageFillView::OnValueChanged(float value) {
    if (platform::mathf::Approximately(1.0f, value)) Disable();
}

void ImageFillView::Clear() {
    // SetValue is virtual and TweenImageFillView animates from the current fill amount, so writing
    // 0 first makes its animation start empty.
    if (platform::Image* image = FillingImage.Get()) image->SetFillAmount(0);
    SetValue(0);
}

void ImageFillView::Reset() {
    FillingImage = GetComponentInChildren<platform::Image>(true);
    if (platform::Image* image = FillingImage.Get()) PrepareImage(*image);
}

void ImageFillView::VisitFields(platform::FieldVisitor& v) {
    DirectionalFloatView::VisitFields(v);
    v.Field("FillingImage", FillingImage);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::ImageFillView);
SQUAD_REGISTER_COMPONENT(ui::CircleFillView);
SQUAD_REGISTER_COMPONENT(ui::SemicircleFillView);
