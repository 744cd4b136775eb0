#pragma once
// A view shown and hidden through its root provider, without completion callbacks.
#include <memory>

#include "platform/core/Component.h"
#include "ui/providers/RootProvider.h"

namespace ui {

class ViewBase : public platform::Component {
public:
    std::unique_ptr<RootProvider> Root;

    void Enable();   // Root.TryShow()
    void Disable();  // Root.TryHide()

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
