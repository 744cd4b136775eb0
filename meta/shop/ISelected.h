#pragma once
// Selection state shown by the shop screen; no implementation is provided, and an item without
// one is never shown as selected.
namespace meta {

class ISelected {
public:
    virtual ~ISelected() = default;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual bool IsSelected() = 0;
};

}  // namespace meta
