#pragma once
// The input service of an engine: polls its source at the start of every frame (so "went down
// this frame" holds for the whole frame, in FixedUpdate, Update and LateUpdate alike), keeps the
// pointer, key and virtual-button state, and delivers presses on objects.
//
// Presses on objects: after sampling (before Update), a primary-pointer press casts a ray from
// the main camera (Camera::Main) through the pointer and asks the picker for the node hit. That
// node's live components get OnMouseDown; while the pointer stays held they get OnMouseDrag once
// per following frame; on release they get OnMouseUp (wherever the pointer is by then). The
// default picker is a physics ray cast (detail/PhysicsPicker.h); SetPicker(nullptr) turns presses off.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSource.h"
#include "platform/math/Ray.h"

namespace platform {

class SceneNode;

// One input that drives a named virtual button.
struct ButtonBinding {
    enum class Kind { Key, Mouse };
    Kind kind = Kind::Key;
    Key key = Key::None;
    int mouseButton = 0;
    static ButtonBinding OfKey(Key k) { return {Kind::Key, k, 0}; }
    static ButtonBinding OfMouse(int button) { return {Kind::Mouse, Key::None, button}; }
};

class InputSystem : public EngineSystem {
public:
    using Picker = std::function<SceneNode*(const Ray&)>;

    // Without a source the system reads window events through an EventInputSource.
    explicit InputSystem(std::unique_ptr<IInputSource> source = nullptr);

    IInputSource& Source() { return *source_; }
    void SetSource(std::unique_ptr<IInputSource> source);
    // The source as its concrete type, or nullptr.
    template <class T> T* SourceAs() { return dynamic_cast<T*>(source_.get()); }

    void SetPicker(Picker picker) { picker_ = std::move(picker); }

    // A component that takes this frame's primary press for itself (from its OnMouseDown: an
    // object dragged by the pointer) claims it, so code that reacts to presses anywhere on the
    // screen can leave it alone. The claim lasts until the next frame's sampling.
    void ClaimPress() { pressClaimed_ = true; }
    bool PressClaimed() const { return pressClaimed_; }

    // Virtual buttons. Defaults: "Fire 1" = mouse 0 or LeftControl, "Fire 2" = mouse 1 or
    // LeftAlt, "Fire 3" = mouse 2, "Jump" = Space, "Submit" = Return, "Cancel" = Escape.
    void MapButton(const std::string& name, std::vector<ButtonBinding> bindings);
    bool HasButton(const std::string& name) const { return buttons_.count(name) != 0; }
    // Throw std::invalid_argument "Input button \"<name>\" is not set up" for an unknown name.
    bool Button(const std::string& name) const;
    bool ButtonDown(const std::string& name) const;
    bool ButtonUp(const std::string& name) const;

    // This frame's state. Button and key indices outside their range read false.
    bool MouseHeld(int button) const;
    bool MouseDown(int button) const;
    bool MouseUp(int button) const;
    Vec2 PointerPosition() const { return position_; }
    bool KeyHeld(Key key) const;
    bool KeyDown(Key key) const;
    bool KeyUp(Key key) const;

    void OnPhase(FramePhase phase) override;
    int Order() const override { return -100; }  // input before the other systems

private:
    struct Edge {
        bool held = false, down = false, up = false;
    };
    void Sample(int64_t frame);
    void DeliverPresses();
    const std::vector<ButtonBinding>& Bindings(const std::string& name) const;
    bool Any(const std::string& name, bool Edge::*field) const;

    std::unique_ptr<IInputSource> source_;
    std::vector<InputEvent> events_;
    std::array<Edge, kMouseButtonCount> mouse_{};
    std::array<Edge, kKeyCount> keys_{};
    Vec2 position_{};
    Picker picker_;
    std::unordered_map<std::string, std::vector<ButtonBinding>> buttons_;
    Ref<SceneNode> pressed_;
    bool pressedThisFrame_ = false;
    bool pressClaimed_ = false;
};

}  // namespace platform
