#pragma once
// A scene-side browser over the player's skins. Each skin (SkinContainer) is a set of model parts
// with their materials, a stored lock flag ("SKIN_LOCKED_" + ID, the text True or False, the
// container's isStartLocked when absent) and an ID; the selected skin's ID is the global
// parameter SkinID ("SkinIDG").
//
// A step (NextSkin, PreviousSkin, UpdateSelected) hides every object of allDeactivateObjects that
// still exists, then applies the selected container: a locked skin has its parts shown
// (Activate: each part's object shown with a private copy of its material); an unlocked one is
// stored as the selected skin and only has the listed objects hidden (SetActiveSkin).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace meta {

struct SkinPartContainer {
    platform::Ref<platform::SceneNode> go;
    platform::Ref<platform::MeshRenderer> renderer;
    platform::Material material;
    void VisitFields(platform::FieldVisitor& v);
};

struct SkinContainer {
    static constexpr const char* LockedKeyPrefix = "SKIN_LOCKED_";

    int32_t ID = 0;
    std::vector<SkinPartContainer> skinPack;
    bool isStartLocked = false;
    int32_t price = 0;  // for display
    std::string Name;

    bool isLocked() const;
    void isLocked(bool value);
    // Shows every part's object and gives its renderer a new copy of the part's material.
    void Activate() const;
    void VisitFields(platform::FieldVisitor& v);
};

class PlayerSkins : public platform::Component {
public:
    // The PlayerSkins created last.
    static PlayerSkins* Instance();

    std::vector<SkinContainer> containers;
    std::vector<platform::Ref<platform::SceneNode>> allDeactivateObjects;
    int32_t selectedIndex = 0;

    void NextSkin();      // + 1, wrapping to the first
    void PreviousSkin();  // - 1, wrapping to the last
    void UpdateSelected();
    // Hides every object of allDeactivateObjects that still exists.
    void SetActiveSkin();
    // The selected container (nullptr when there are none) and its index.
    const SkinContainer* GetSkinData(int& index) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    void ApplySelected();
};

}  // namespace meta
