/*
 * Turns one source's events into per-frame input state and presses on scene nodes. At FrameStart,
 * Sample clears the last frame's edges, polls the source and replays its events in order; at
 * PreUpdate, DeliverPresses uses the result to call the mouse callbacks. The queries only read
 * mouse_, keys_ and position_, so their answers hold until the next sampling. The held flags carry
 * over between frames, while down, up and the press claim last one frame.
 */
#include "platform/input/InputSystem.h"

#include <stdexcept>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/input/EventInputSource.h"
#include "platform/input/detail/PhysicsPicker.h"

namespace platform {

using Type = InputEvent::Type;

InputSystem::InputSystem(std::unique_ptr<IInputSource> source)
    : source_(source ? std::move(source) : std::make_unique<EventInputSource>()), picker_(PhysicsPicker()) {
    using B = ButtonBinding;
    MapButton("Fire 1", {B::OfMouse(0), B::OfKey(Key::LeftControl)});
    MapButton("Fire 2", {B::OfMouse(1), B::OfKey(Key::LeftAlt)});
    MapButton("Fire 3", {B::OfMouse(2)});
    MapButton("Jump", {B::OfKey(Key::Space)});
    MapButton("Submit", {B::OfKey(Key::Return)});
    MapButton("Cancel", {B::OfKey(Key::Escape)});
}

// Button and key state survives the change: what was held stays held until the new source sends
// its release.
void InputSystem::SetSource(std::unique_ptr<IInputSource> source) {
    source_ = source ? std::move(source) : std::make_unique<EventInputSource>();
}

// Replaces the earlier bindings of that name as a whole. An empty list leaves a name that is set
// up but reads false.
void InputSystem::MapButton(const std::string& name, std::vector<ButtonBinding> bindings) {
    buttons_[name] = std::move(bindings);
}

const std::vector<ButtonBinding>& InputSystem::Bindings(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) throw std::invalid_argument("Input button \"" + name + "\" is not set up");
    return it->second;
}

// The field argument selects held, down or up, so one loop serves all three queries. Bindings are
// tested independently: while mouse 0 holds "Fire 1", pressing LeftControl still makes ButtonDown
// true in that frame.
bool InputSystem::Any(const std::string& name, bool Edge::*field) const {
    for (const ButtonBinding& b : Bindings(name)) {
        if (b.kind == ButtonBinding::Kind::Mouse) {
            // MapButton takes any mouse number, so one outside the range is skipped here instead
            // of indexing past mouse_.
            if (b.mouseButton >= 0 && b.mouseButton < kMouseButtonCount && mouse_[static_cast<size_t>(b.mouseButton)].*field)
                return true;
        } else if (b.key != Key::None && keys_[static_cast<size_t>(b.key)].*field) {
            return true;
        }
    }
    return false;
}

bool InputSystem::Button(const std::string& name) const { return Any(name, &Edge::held); }
bool InputSystem::ButtonDown(const std::string& name) const { return Any(name, &Edge::down); }
bool InputSystem::ButtonUp(const std::string& name) const { return Any(name, &Edge::up); }

namespace {
template <class A>
const auto* At(const A& array, int index) {
    return (index >= 0 && static_cast<size_t>(index) < array.size()) ? &array[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

bool InputSystem::MouseHeld(int b) const { auto* e = At(mouse_, b); return e && e->held; }
bool InputSystem::MouseDown(int b) const { auto* e = At(mouse_, b); return e && e->down; }
bool InputSystem::MouseUp(int b) const { auto* e = At(mouse_, b); return e && e->up; }
bool InputSystem::KeyHeld(Key k) const { auto* e = At(keys_, static_cast<int>(k)); return e && e->held; }
bool InputSystem::KeyDown(Key k) const { auto* e = At(keys_, static_cast<int>(k)); return e && e->down; }
bool InputSystem::KeyUp(Key k) const { auto* e = At(keys_, static_cast<int>(k)); return e && e->up; }

void InputSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FrameStart) Sample(Engine::Current().Time().frameCount);
    if (phase == FramePhase::PreUpdate) DeliverPresses();
}

void InputSystem::Sample(int64_t frame) {
    // Only the edges are reset; held must stay, because press and release compare against it.
    for (Edge& e : mouse_) e.down = e.up = false;
    for (Edge& e : keys_) e.down = e.up = false;
    pressedThisFrame_ = false;
    pressClaimed_ = false;
    events_.clear();
    source_->Poll(frame, events_);
    // A press and a release in one frame both count; a repeated press while held does not.
    auto press = [](Edge& e) {
        if (!e.held) e.down = true;
        e.held = true;
    };
    auto release = [](Edge& e) {
        // A release with nothing held sets no up flag.
        if (e.held) e.up = true;
        e.held = false;
    };
    for (const InputEvent& ev : events_) {
        switch (ev.type) {
            case Type::PointerDown:
            case Type::PointerUp: {
                // Stored before the button check, so an event with an unknown button still moves
                // the pointer.
                position_ = ev.position;
                if (ev.button < 0 || ev.button >= kMouseButtonCount) break;
                Edge& e = mouse_[static_cast<size_t>(ev.button)];
                if (ev.type == Type::PointerDown) {
                    // Must come before press(e), which sets held and would hide that this press is
                    // new.
                    if (ev.button == 0 && !e.held) pressedThisFrame_ = true;
                    press(e);
                } else {
                    release(e);
                }
                break;
            }
            case Type::PointerMove: position_ = ev.position; break;
            case Type::KeyDown:
            case Type::KeyUp:
                // Keeps the Key::None slot untouched, so querying that key reads false.
                if (ev.key == Key::None) break;
                if (ev.type == Type::KeyDown)
                    press(keys_[static_cast<size_t>(ev.key)]);
                else
                    release(keys_[static_cast<size_t>(ev.key)]);
                break;
        }
    }
}

void InputSystem::DeliverPresses() {
    const Edge& primary = mouse_[0];
    // Drags come before the pick below and are skipped in the press frame, so a node's first drag
    // falls in the frame after its OnMouseDown.
    if (SceneNode* node = pressed_.Get(); node && !pressedThisFrame_ && primary.held)
        node->ForEachActiveComponent([](Component& c) { c.OnMouseDrag(); });
    if (pressedThisFrame_ && picker_) {
        if (Camera* camera = Camera::Main()) {
            // A ray that hits nothing stores null, so no drag or release callbacks follow that
            // press.
            pressed_ = picker_(camera->ScreenPointToRay(position_));
            if (SceneNode* node = pressed_.Get()) node->ForEachActiveComponent([](Component& c) { c.OnMouseDown(); });
        }
    }
    // Runs after the pick, so a press and release within one frame give the node OnMouseDown and
    // then OnMouseUp.
    if (primary.up) {
        if (SceneNode* node = pressed_.Get()) node->ForEachActiveComponent([](Component& c) { c.OnMouseUp(); });
        pressed_ = nullptr;
    }
}

}  // namespace platform
