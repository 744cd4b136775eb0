#pragma once
// Mutually exclusive selection within a context: selecting an item deselects the one selected
// before (the same item included: it gets Deselected, then Selected).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/CallbackList.h"

namespace ui {

class SelectionItem;

class SelectionContext : public platform::Component {
public:
    platform::Ref<SelectionItem> PreviewSelected;  // the item selected last

    // Deselects PreviewSelected, raises item.Selected, then remembers the item.
    void Select(SelectionItem* item);
    // Raises item.Deselected (nothing for none).
    void Deselect(SelectionItem* item);
};

class SelectionItem : public platform::Component {
public:
    platform::CallbackList Selected;
    platform::CallbackList Deselected;

    // Selects this item in its context (operation "Select" for buttons); nothing without one.
    void Select();
    SelectionContext* Context() const { return _context.Get(); }

    // Finds the context on this node or the nearest ancestor; warns when there is none.
    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<SelectionContext> _context;
};

}  // namespace ui
