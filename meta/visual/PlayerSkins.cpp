/*
 * Moves a selected position through the list of skins and derives the visible objects and the
 * stored skin ID from it. Start finds the position from the stored ID; the browsing steps then
 * move or keep it and end in ApplySelected, which hides the listed objects before it acts on the
 * chosen skin. Lock flags are not cached but read from the store when asked for. One static
 * reference leads other code to the component that awoke last.
 */
#include "meta/visual/PlayerSkins.h"

#include "flow/stats/GlobalParameters.h"
#include "meta/visual/StoredFlag.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

namespace {
platform::Ref<PlayerSkins>& CurrentInstance() {
    static platform::Ref<PlayerSkins> instance;
    return instance;
}
}  // namespace

void SkinPartContainer::VisitFields(platform::FieldVisitor& v) {
    v.Field("go", go);
    v.Field("renderer", renderer);
    v.Field("material", material);
}

// The key is built from the ID alone (ID 3 gives SKIN_LOCKED_3), so containers with the same ID
// share one lock.
bool SkinContainer::isLocked() const { return StoredFlag::Load(LockedKeyPrefix + std::to_string(ID), isStartLocked); }

void SkinContainer::isLocked(bool value) { StoredFlag::Save(LockedKeyPrefix + std::to_string(ID), value); }

void SkinContainer::Activate() const {
    for (const SkinPartContainer& part : skinPack) {
        // Node and renderer are checked separately, so a part without a renderer is still shown.
        if (platform::SceneNode* node = part.go.Get()) node->SetActive(true);
        if (platform::MeshRenderer* renderer = part.renderer.Get()) renderer->material = part.material;
    }
}

void SkinContainer::VisitFields(platform::FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("skinPack", skinPack);
    v.Field("isStartLocked", isStartLocked);
    v.Field("price", price);
    v.Field("Name", Name);
}

PlayerSkins* PlayerSkins::Instance() { return CurrentInstance().Get(); }

void PlayerSkins::Awake() { CurrentInstance() = this; }

void PlayerSkins::OnDestroy() {
    // If another PlayerSkins has awoken since, the reference is no longer ours and must stay.
    if (CurrentInstance().GetEvenIfDestroyed() == this) CurrentInstance().Reset();
}

void PlayerSkins::Start() {
    if (containers.empty()) {
        platform::Log::Warning("[PlayerSkins] no skins", this);
        return;
    }
    // Matching by ID lets the list be reordered without changing the player's skin; with duplicate
    // IDs the first entry wins. Only the position is set here: no object is shown or hidden until
    // a step runs.
    int stored = flow::GlobalParameters::SkinID();
    for (size_t i = 0; i < containers.size(); ++i)
        if (containers[i].ID == stored) {
            selectedIndex = static_cast<int32_t>(i);
            return;
        }
    // No entry has the stored ID, so the first one is selected and its ID replaces the stored one.
    flow::GlobalParameters::SkinID(containers[0].ID);
    selectedIndex = 0;
}

void PlayerSkins::NextSkin() {
    if (containers.empty()) return;
    selectedIndex = selectedIndex + 1 >= static_cast<int32_t>(containers.size()) ? 0 : selectedIndex + 1;
    ApplySelected();
}

void PlayerSkins::PreviousSkin() {
    if (containers.empty()) return;
    // With 3 skins, index 0 goes to 2 and index 2 goes to 1.
    selectedIndex = selectedIndex - 1 < 0 ? static_cast<int32_t>(containers.size()) - 1 : selectedIndex - 1;
    ApplySelected();
}

void PlayerSkins::UpdateSelected() {
    if (containers.empty()) return;
    ApplySelected();
}

void PlayerSkins::SetActiveSkin() {
    for (const auto& object : allDeactivateObjects)
        if (platform::SceneNode* node = object.Get()) node->SetActive(false);
}

const SkinContainer* PlayerSkins::GetSkinData(int& index) const {
    // The index is written even when nullptr is returned. The pointer leads into containers, so
    // changing that list can invalidate it.
    index = selectedIndex;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(containers.size())) return nullptr;
    return &containers[selectedIndex];
}

void PlayerSkins::ApplySelected() {
    // The index is public and also a content field, so it may be out of range. Callers must rule
    // out an empty list first, since entry 0 is then used unchecked.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(containers.size())) selectedIndex = 0;
    SetActiveSkin();
    const SkinContainer& selected = containers[selectedIndex];
    if (selected.isLocked()) {
        selected.Activate();
    } else {
        flow::GlobalParameters::SkinID(selected.ID);
        SetActiveSkin();
    }
}

void PlayerSkins::VisitFields(platform::FieldVisitor& v) {
    v.Field("containers", containers);
    v.Field("allDeactivateObjects", allDeactivateObjects);
    v.Field("selectedIndex", selectedIndex);
}

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::PlayerSkins);
SQUAD_REGISTER_OPERATION(meta::PlayerSkins, "NextSkin", &meta::PlayerSkins::NextSkin);
SQUAD_REGISTER_OPERATION(meta::PlayerSkins, "PreviousSkin", &meta::PlayerSkins::PreviousSkin);
SQUAD_REGISTER_OPERATION(meta::PlayerSkins, "UpdateSelected", &meta::PlayerSkins::UpdateSelected);
