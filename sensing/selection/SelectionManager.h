#pragma once
// Picks one scene object per press of the primary pointer: asks the ray provider for a ray, lets
// the selector decide, tells the response which node stopped and which started being selected,
// and raises `_onSelected` or `_onSelectionEmpty`. Provider, selector and response are the first
// components on the manager's own node that implement their interfaces.
#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"
#include "sensing/selection/SelectionInterfaces.h"

namespace sensing {

class SelectionManager : public platform::Component {
public:
    struct SelectionEvents {
        platform::CallbackList _onSelected;
        platform::CallbackList _onSelectionEmpty;
        void OnSelected() { _onSelected.Invoke(); }
        void OnSelectionEmpty() { _onSelectionEmpty.Invoke(); }
        void VisitFields(platform::FieldVisitor& v);
    };

    platform::SceneNode* CurrentSelection() const { return _currentSelection.Get(); }

    void Awake() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    SelectionEvents _events;

private:
    IRayProvider* _rayProvider = nullptr;
    ISelector* _selector = nullptr;
    ISelectionResponse* _selectionResponse = nullptr;
    platform::Ref<platform::SceneNode> _currentSelection;
};

}  // namespace sensing
