/*
 * Forwards static queries to the current engine's InputSystem, looked up afresh on each call so
 * that no pointer to it is kept here.
 */
#include "platform/input/Input.h"

namespace platform {

InputSystem* Input::System() { return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr; }

bool Input::GetMouseButtonDown(int b) { auto* s = System(); return s && s->MouseDown(b); }
bool Input::GetMouseButtonUp(int b) { auto* s = System(); return s && s->MouseUp(b); }
bool Input::GetMouseButton(int b) { auto* s = System(); return s && s->MouseHeld(b); }
Vec2 Input::MousePosition() { auto* s = System(); return s ? s->PointerPosition() : Vec2{}; }
bool Input::GetKeyDown(Key k) { auto* s = System(); return s && s->KeyDown(k); }
bool Input::GetKeyUp(Key k) { auto* s = System(); return s && s->KeyUp(k); }
bool Input::GetKey(Key k) { auto* s = System(); return s && s->KeyHeld(k); }

// The null test comes first, so without a system even a name that is not set up reads false; only
// with a system can the lookup throw.
bool Input::GetButton(const std::string& name) { auto* s = System(); return s && s->Button(name); }
bool Input::GetButtonDown(const std::string& name) { auto* s = System(); return s && s->ButtonDown(name); }
bool Input::GetButtonUp(const std::string& name) { auto* s = System(); return s && s->ButtonUp(name); }

}  // namespace platform
