/*
 * Separates scene selection into a source of rays, a selector that judges them and a response that
 * shows the outcome, so each can be replaced alone. SelectionManager finds these parts on its node
 * by interface type.
 */
#pragma once
// The interchangeable parts of scene selection and of selection contexts.
#include "platform/core/SceneNode.h"
#include "platform/math/Ray.h"

namespace sensing {

class IRayProvider {
public:
    virtual ~IRayProvider() = default;
    virtual platform::Ray CreateRay() = 0;
};

class ISelector {
public:
    virtual ~ISelector() = default;
    // Check stores its outcome for GetSelection, so it must run first; null means nothing was
    // selected.
    virtual void Check(const platform::Ray& ray) = 0;
    virtual platform::SceneNode* GetSelection() = 0;
};

class ISelectionResponse {
public:
    virtual ~ISelectionResponse() = default;
    // Takes a reference because a response is told only about existing nodes; an empty selection
    // brings no OnSelect.
    virtual void OnSelect(platform::SceneNode& node) = 0;
    virtual void OnDeselect(platform::SceneNode& node) = 0;
};

class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

template <class T>
class ISelectionContext {
public:
    virtual ~ISelectionContext() = default;
    virtual void Select(T* item) = 0;
    virtual void Deselect(T* item) = 0;
};

// Declared for receivers of selection notices; nothing in the module calls it.
class ISelectionCallbackReceiver {
public:
    virtual ~ISelectionCallbackReceiver() = default;
    virtual void OnSelected() = 0;
    virtual void OnDeselected() = 0;
};

class ILocker {
public:
    virtual ~ILocker() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

}  // namespace sensing
