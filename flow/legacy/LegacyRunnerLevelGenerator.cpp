/*
 * Lays out the chunks of one LegacyRunnerLevelData as scene nodes and lists them in
 * _objectsInGame. Once Awake has subscribed the handlers and Initialize has supplied the data,
 * events drive the work: Generate builds the row from the origin towards +z, UpdateInfinity drops
 * the front entry and appends at the back towards -z, and ClearLevel empties the list. Finish
 * points go out through MainEnumEvent::SetFinishPoint, which the generator also listens to, so
 * _finishPoint follows points published elsewhere too.
 */
#include "flow/legacy/LegacyRunnerLevelGenerator.h"

#include <cmath>

#include "flow/events/FlowEvents.h"
#include "flow/legacy/GameLogic.h"
#include "framework/events/EventManager.h"
#include "meta/visual/SkyboxHandler.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace flow {

using framework::Action;
using framework::EventManager;

void PlayerParameters::VisitFields(platform::FieldVisitor& v) { v.Field("godMode", godMode); }

void GameViewParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("Sky", Sky);
    v.Field("Fog", Fog);
}

void LegacyRunnerLevelData::VisitFields(platform::FieldVisitor& v) {
    LevelDataBase::VisitFields(v);
    v.Field("distance", distance);
    v.Field("player", player);
    v.Field("LevelElements", LevelElements);
    v.Field("view", view);
}

void LegacyRunnerLevelGenerator::Awake() {
    // A lambda, because the base's Generate(LevelDataBase*) is visible as well and a bare member
    // pointer would name both overloads.
    _disposal.Add(EventManager::Add(GenerateEnumEM::Generate, Action<>([this] { Generate(); })));
    _disposal.Add(EventManager::Add(GenerateEnumEM::Update, Action<>(this, &LegacyRunnerLevelGenerator::UpdateInfinity)));
    _disposal.Add(EventManager::Add(MainEnumEvent::Clear, Action<>(this, &LegacyRunnerLevelGenerator::ClearLevel)));
    _disposal.Add(EventManager::Add<SinglePlayer*>(
        GenerateEnumEM::SetPlayer, Action<SinglePlayer* const&>([this](SinglePlayer* const& player) { SetPlayer(player); })));
    _disposal.Add(EventManager::Add<platform::SceneNode*>(
        MainEnumEvent::SetFinishPoint,
        Action<platform::SceneNode* const&>([this](platform::SceneNode* const& point) { SetFinishPoint(point); })));
}

// The handlers from Awake hold this, so their registrations must end with the component.
void LegacyRunnerLevelGenerator::OnDestroy() { _disposal.Dispose(); }

// Stores pointers into data and copies nothing, so data must outlive their use. Null clears both,
// after which Generate only warns and UpdateInfinity returns at once.
void LegacyRunnerLevelGenerator::Initialize(LegacyRunnerLevelData* data) {
    _data = data;
    e_data = data ? &data->LevelElements : nullptr;
}

void LegacyRunnerLevelGenerator::SetPlayer(SinglePlayer* player) { _player = player; }

void LegacyRunnerLevelGenerator::SetFinishPoint(platform::SceneNode* point) { _finishPoint = point; }

float LegacyRunnerLevelGenerator::PlayerPosition() const {
    SinglePlayer* player = _player.Get();
    return player ? player->Node().Position().z : 0;
}

// Returns null when the copy has no GameElement; Length then counts 0 and the finish point is
// published as null.
gameplay::GameElement* LegacyRunnerLevelGenerator::CreateElement(const platform::Template& element, platform::Vec3 position) {
    platform::SceneNode* copy = platform::Instantiate(element, _root.Get());
    copy->SetPosition(position);
    copy->SetRotation(platform::Quat());
    auto* placed = copy->GetComponent<gameplay::GameElement>();
    if (!placed) platform::Log::Warning("LegacyRunnerLevelGenerator: chunk \"" + copy->Name() + "\" has no GameElement", copy);
    _objectsInGame.emplace_back(placed);
    return placed;
}

const platform::Template* LegacyRunnerLevelGenerator::RandomElement() {
    // With an empty list, size() - 1 would wrap to the largest size_t. The distribution includes
    // both bounds.
    if (e_data->gameElements.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, e_data->gameElements.size() - 1);
    return e_data->gameElements[pick(_random)].Get().get();
}

void LegacyRunnerLevelGenerator::Generate() {
    if (!_data || !e_data) {
        platform::Log::Warning("LegacyRunnerLevelGenerator: Generate before Initialize", this);
        return;
    }
    // The sky of the run: on the main camera's sky handler when there is one, else the global sky.
    if (_data->view.Sky.Material) {
        platform::Camera* camera = platform::Camera::Main();
        meta::SkyboxHandler* sky = camera ? camera->GetComponent<meta::SkyboxHandler>() : nullptr;
        if (sky) sky->SetMaterial(_data->view.Sky.Material);
        else platform::RenderSettings::Current().skyColor = _data->view.Sky.Material->color;
    }
    auto start = e_data->startElement.Get();
    if (!start) {
        platform::Log::Warning("LegacyRunnerLevelGenerator: no start element", this);
        return;
    }
    gameplay::GameElement* first = CreateElement(*start, {0, 0, 0});
    // Limits the chunks placed after the start. In listed order it is the list plus the finish
    // chunk. In random order it is a cap, 50 / 10 = 5 with the default fields, and reaching it
    // ends the loop even while edge is short of distance.
    const float count = e_data->randomOrder ? _createDistance / _step : static_cast<float>(e_data->gameElements.size() + 1);
    if (count <= 0) return;
    // The z where the next chunk begins. A start of length 10, two listed chunks of 10 and a
    // finish of 4 get the centres 0, 10, 20 and 27, as edge goes 5, 15, 25.
    float edge = Length(first) * 0.5f;
    for (int k = 1;; ++k) {
        // Two listed chunks give count 3: k = 1 and 2 take indices 0 and 1, and k = 3 is the
        // finish, so k - 1 stays inside the list.
        const bool finish = e_data->randomOrder ? std::fabs(edge) >= _data->distance : static_cast<float>(k - 1) == count - 1;
        const platform::Template* element = nullptr;
        if (finish) element = e_data->finishElement.Get().get();
        else if (e_data->randomOrder) element = RandomElement();
        else element = e_data->gameElements[static_cast<size_t>(k - 1)].Get().get();
        if (!element) {
            platform::Log::Warning("LegacyRunnerLevelGenerator: a chunk template is missing", this);
            return;
        }
        // Read from the template, because the centre must be known before the copy is placed.
        const float length = Length(element->Root().GetComponent<gameplay::GameElement>());
        gameplay::GameElement* placed = CreateElement(*element, {0, 0, edge + length * 0.5f});
        if (finish) {
            EventManager::Invoke<platform::SceneNode*>(MainEnumEvent::SetFinishPoint, placed ? placed->Point() : nullptr);
            return;
        }
        if (static_cast<float>(k) >= count) return;
        edge += length;
    }
}

// Streaming, towards -z as the player runs there: the first chunk goes once it lies more than
// _destroyDistance ahead of the player; while a finish point is set and the last chunk is still
// within _createDistance behind the player, one more chunk joins the far end (the finish chunk
// once the end reaches distance - 1).
void LegacyRunnerLevelGenerator::UpdateInfinity() {
    if (_objectsInGame.empty() || !_data || !e_data) return;
    const float player = PlayerPosition();
    if (gameplay::GameElement* first = _objectsInGame.front().Get();
        first && first->Node().Position().z > player + _destroyDistance) {
        _objectsInGame.erase(_objectsInGame.begin());
        first->Node().Destroy();
    }
    // The chunk just dropped may have been the only one, and back() on an empty vector is
    // undefined.
    if (_objectsInGame.empty()) return;
    gameplay::GameElement* last = _objectsInGame.back().Get();
    if (!last || !(last->Node().Position().z > player - _createDistance) || !_finishPoint) return;
    const float z = last->Node().Position().z - Length(last) * 0.5f;
    // The row's far end is negative when it grows towards -z, hence the absolute value. With
    // distance 50, a last chunk of length 10 at -45 ends at -50, and 50 >= 49 selects the finish
    // chunk.
    const bool finish = std::fabs(z) >= _data->distance - 1;
    const platform::Template* element = finish ? e_data->finishElement.Get().get() : RandomElement();
    if (!element) return;
    gameplay::GameElement* placed = CreateElement(*element, {0, 0, z});
    if (finish) EventManager::Invoke<platform::SceneNode*>(MainEnumEvent::SetFinishPoint, placed ? placed->Point() : nullptr);
}

void LegacyRunnerLevelGenerator::ClearLevel() {
    for (auto& element : _objectsInGame)
        if (gameplay::GameElement* placed = element.Get()) placed->Node().Destroy();
    _objectsInGame.clear();
    // Without a finish point UpdateInfinity appends nothing.
    EventManager::Invoke<platform::SceneNode*>(MainEnumEvent::SetFinishPoint, nullptr);
}

void LegacyRunnerLevelGenerator::VisitFields(platform::FieldVisitor& v) {
    v.Field("_root", _root);
    v.Field("_createDistance", _createDistance);
    v.Field("_destroyDistance", _destroyDistance);
    v.Field("_step", _step);
}

SQUAD_REGISTER_POLYMORPHIC(LevelDataBase, LegacyRunnerLevelData);
SQUAD_DATA_ASSET(LegacyRunnerLevelData);
SQUAD_REGISTER_COMPONENT(LegacyRunnerLevelGenerator);

}  // namespace flow
