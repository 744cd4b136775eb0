/*
 * Shakes the current level's virtual camera by driving the gains of its noise stage. The static
 * Kick follows Game, World and Level to the camera, finds or adds the component on that node and
 * sets its strength; Update then lowers the strength in a straight line to zero.
 */
#include "gameplay/session/CameraKick.h"

#include <algorithm>

#include "gameplay/camera/CameraShaker.h"
#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/MainCamera.h"
#include "gameplay/session/World.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void CameraKick::Kick(float strength) {
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    Level* level = world ? world->CurrentLevel() : nullptr;
    gameplay::MainCamera* camera = level ? level->MainCamera() : nullptr;
    platform::VirtualCamera* virtualCamera = camera ? camera->_virtualCamera.Get() : nullptr;
    if (!virtualCamera) return;
    // A CameraShaker on the camera shakes it on the flow's camera event instead.
    if (virtualCamera->GetComponent<CameraShaker>()) return;
    // One component per camera node means overlapping kicks share a single strength and do not add
    // up.
    CameraKick* kick = camera->GetComponent<CameraKick>();
    if (!kick) kick = camera->Node().AddComponent<CameraKick>();
    kick->_virtualCamera = virtualCamera;
    // Compared with what is left, not with the starting strength: a kick of 2 that has faded to 1
    // gives way to a new kick of 1 or more.
    if (strength < kick->_strength) return;
    kick->_strength = kick->_start = strength;
}

void CameraKick::Update() {
    platform::VirtualCamera* camera = _virtualCamera.Get();
    if (!camera || _strength <= 0) return;
    // A kick of 2 over 0.3 s loses 0.2 in a 0.03 s frame. With no positive duration the whole
    // strength goes in one update.
    float fall = _duration > 0 ? _start * platform::Time::DeltaTime() / _duration : _start;
    _strength = std::max(0.0f, _strength - fall);
    // The last step writes a gain of 0, which stills the camera; after that Update returns early
    // and leaves the noise stage alone.
    camera->Noise().AmplitudeGain = _strength;
    camera->Noise().FrequencyGain = _frequencyGain;
}

void CameraKick::VisitFields(platform::FieldVisitor& v) {
    v.Field("_virtualCamera", _virtualCamera);
    v.Field("_duration", _duration);
    v.Field("_frequencyGain", _frequencyGain);
}

SQUAD_REGISTER_COMPONENT(CameraKick);

}  // namespace gameplay
