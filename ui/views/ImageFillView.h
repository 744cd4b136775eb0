#pragma once
// Float views that show the value as the fill amount of a filled image: a bar (ImageFillView),
// a full-circle radial fill (CircleFillView) or a half-circle one (SemicircleFillView). The image
// is set up as filled (with the radial method of the kind) when the view is created. A value of
// 1 (within a relative tolerance) disables the view, hiding its root: a full bar hides itself.
// These views do not invoke Events._onValueChanged.
#include "platform/core/Object.h"
#include "ui/views/FloatView.h"

namespace platform {
class Image;
}

namespace ui {

class ImageFillView : public DirectionalFloatView {
public:
    platform::Ref<platform::Image> FillingImage;

    // Sets the fill amount to 0 directly, then SetValue(0).
    void Clear() override;
    // Takes the first image on the node and below (the editor's reset).
    void Reset();

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    // Makes the image a filled one (of this kind's fill method).
    virtual void PrepareImage(platform::Image& image);
    void InternalSetValue(float value) override;
    void OnValueChanged(float value) override;
};

class CircleFillView : public ImageFillView {
protected:
    void PrepareImage(platform::Image& image) override;  // radial, 360 degrees
};

class SemicircleFillView : public CircleFillView {
protected:
    void PrepareImage(platform::Image& image) override;  // radial, 180 degrees
};

}  // namespace ui
