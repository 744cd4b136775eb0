#pragma once
// The panel of one tab: shown and hidden through its root provider.
#include <memory>

#include "platform/core/Component.h"
#include "ui/providers/RootProvider.h"

namespace ui {

class TabGroupElement : public platform::Component {
public:
    std::unique_ptr<RootProvider> _root;

    // Shows the panel when it is hidden (RootProvider::TryShow).
    void Show();
    // Hides the panel when it is shown (RootProvider::TryHide).
    void Hide();

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
