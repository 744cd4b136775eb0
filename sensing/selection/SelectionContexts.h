#pragma once
// Selection contexts: each remembers the item it selected last, and selecting a new item first
// deselects that one. UIBehaviorSelectionContext raises the items' editor events;
// RootSelectionContext shows and hides root behaviours.
#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"
#include "sensing/selection/SelectionInterfaces.h"
#include "ui/providers/RootBehavior.h"
#include "ui/screens/UIBehaviour.h"

namespace sensing {

template <class T>
class SelectionContext : public ISelectionContext<T> {};

class SelectableUIBehavior;

class UIBehaviorSelectionContext : public platform::Component, public SelectionContext<SelectableUIBehavior> {
public:
    void Select(SelectableUIBehavior* item) override;
    void Deselect(SelectableUIBehavior* item) override;
    SelectableUIBehavior* PreviousSelected() const { return _previousSelected.Get(); }

private:
    platform::Ref<SelectableUIBehavior> _previousSelected;
};

class RootSelectionContext : public platform::Component, public SelectionContext<ui::RootBehavior> {
public:
    void Select(ui::RootBehavior* item) override;
    void Deselect(ui::RootBehavior* item) override;
    ui::RootBehavior* PreviousSelected() const { return _previousSelected.Get(); }

private:
    platform::Ref<ui::RootBehavior> _previousSelected;
};

// A UI piece that is one of several exclusive choices: its context is found once, when created,
// on its own node or the nearest ancestor that has one.
class SelectableUIBehavior : public ui::UIBehaviour, public ISelectable {
public:
    void Select() override;
    void Deselect() override;
    UIBehaviorSelectionContext* Context() const { return _context.Get(); }

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::CallbackList Selected;
    platform::CallbackList Deselected;

private:
    platform::Ref<UIBehaviorSelectionContext> _context;
};

// A code-side selectable: raises `Selected` and `Deselected` for the handlers added to them.
class SelectableComponent : public platform::Component, public ISelectable {
public:
    void Select() override;
    void Deselect() override;

    platform::CallbackList Selected;
    platform::CallbackList Deselected;
};

class Locker : public platform::Component, public ILocker {
public:
    void Lock() override { _onLock.Invoke(); }
    void Unlock() override { _onUnlock.Invoke(); }
    void VisitFields(platform::FieldVisitor& v) override;

    platform::CallbackList _onLock;
    platform::CallbackList _onUnlock;
};

class UILocker : public platform::Component, public ILocker {};

}  // namespace sensing
