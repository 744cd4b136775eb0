/*
 * Tracks the current camera and leaves making it live to the mode in _type. Awake resets the
 * listed cameras before Start hands the view to the start camera; later changes, SetNext included,
 * also go through ChangeCamera, the one place that updates _current.
 */
#include "gameplay/camera/VirtualCameraSwitcher.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void VirtualCameraSwitcher::Awake() {
    if (!_type) {
        platform::Log::Warning("VirtualCameraSwitcher: no switch mode", this);
        return;
    }
    for (const auto& camera : _cameras) _type->Reset(camera.Get());
}

void VirtualCameraSwitcher::Start() { ChangeCamera(_startCamera.Get()); }

void VirtualCameraSwitcher::ChangeCamera(platform::VirtualCamera* newActive) {
    if (!_type) return;
    // On the first change the start camera stands in as the old one, so Start passes it to the
    // mode as both cameras.
    if (!_current) _current = _startCamera;
    _type->Switch(_current.Get(), newActive);
    _current = newActive;
}

void VirtualCameraSwitcher::SetNext() {
    if (_cameras.empty()) return;
    size_t index = 1;
    if (_current) {
        auto it = std::find_if(_cameras.begin(), _cameras.end(), [&](const auto& c) { return c.Get() == _current.Get(); });
        // Not in the list: the position past the end plus one wraps to the first.
        index = it == _cameras.end() ? _cameras.size() : static_cast<size_t>(it - _cameras.begin()) + 1;
    }
    // With three cameras and the last one current, index 3 wraps to 0; a list of one also comes
    // back to 0.
    if (index >= _cameras.size()) index = 0;
    ChangeCamera(_cameras[index].Get());
}

void VirtualCameraSwitcher::Reset() {
    // The old mode and list are discarded, but _startCamera and _current keep their values.
    _type = std::make_unique<VirtualCameraPriorityMode>(10, 1);
    _cameras.clear();
    for (platform::VirtualCamera* camera : GetComponentsInChildren<platform::VirtualCamera>(true)) _cameras.emplace_back(camera);
}

void VirtualCameraSwitcher::VisitFields(platform::FieldVisitor& v) {
    v.Field("_type", _type);
    v.Field("_startCamera", _startCamera);
    v.Field("_cameras", _cameras);
}

SQUAD_REGISTER_COMPONENT(VirtualCameraSwitcher);

}  // namespace gameplay
