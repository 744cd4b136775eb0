/*
 * Runs one selection step per pointer press, from ray to selector to response, and raises the
 * events last. The three parts are looked up once in Awake and kept as raw pointers, so parts
 * added to the node later go unnoticed.
 */
#include "sensing/selection/SelectionManager.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace sensing {

namespace {

template <class I>
I* FirstOnNode(platform::SceneNode& node) {
    // The interfaces do not derive from the component base, hence the dynamic cast; components
    // awaiting destruction are passed over.
    for (const auto& c : node.Components())
        if (!c->IsDestroyRequested())
            if (auto* found = dynamic_cast<I*>(c.get())) return found;
    return nullptr;
}

}  // namespace

void SelectionManager::SelectionEvents::VisitFields(platform::FieldVisitor& v) {
    v.Field("_onSelected", _onSelected);
    v.Field("_onSelectionEmpty", _onSelectionEmpty);
}

void SelectionManager::Awake() {
    _rayProvider = FirstOnNode<IRayProvider>(Node());
    _selector = FirstOnNode<ISelector>(Node());
    _selectionResponse = FirstOnNode<ISelectionResponse>(Node());
    if (!_rayProvider || !_selector || !_selectionResponse)
        platform::Log::Error("SelectionManager needs a ray provider, a selector and a response on its node", this);
}

void SelectionManager::Update() {
    if (!platform::Input::PointerDown()) return;
    if (!_rayProvider || !_selector || !_selectionResponse) return;
    _selector->Check(_rayProvider->CreateRay());
    platform::SceneNode* selection = _selector->GetSelection();
    platform::SceneNode* current = _currentSelection.Get();
    // Pressing the selected node again changes nothing. A press on nothing with no current
    // selection passes this test and raises the empty event each time.
    if (current && selection == current) return;
    if (current) _selectionResponse->OnDeselect(*current);
    // Updated before the new node's notice and the events, so their handlers already see it in
    // CurrentSelection.
    _currentSelection = selection;
    if (!selection) {
        _events.OnSelectionEmpty();
    } else {
        _selectionResponse->OnSelect(*selection);
        _events.OnSelected();
    }
}

void SelectionManager::VisitFields(platform::FieldVisitor& v) { v.Field("_events", _events); }

SQUAD_REGISTER_COMPONENT(SelectionManager);

}  // namespace sensing

SQUAD_REGISTER_TYPE(sensing::SelectionManager::SelectionEvents);
