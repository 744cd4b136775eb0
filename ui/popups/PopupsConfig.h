#pragma once
// Configuration of the popups (Configs/PopupsConfig.json, PopupsConfig::Instance()): the popup templates that can be
// opened by type or by name, the dim background put under each, and the delays between the end
// of a level and its popup.
//
//     { "AfterWin": 3, "AfterLose": 3, "PopupsBackground": "Prefabs/PopupBackground",
//       "popups": ["Popups/WinPopup", "Popups/LosePopup"] }
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Errors.h"
#include "framework/config/ObjectConfig.h"
#include "framework/config/TypeName.h"
#include "platform/content/Template.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/AssetRef.h"
#include "framework/config/Errors.h"

namespace platform {
class FieldVisitor;
}

namespace ui {

class PopupsConfig : public framework::ObjectConfig<PopupsConfig> {
public:
    float AfterWin = 3;   // seconds between a win and the win popup request
    float AfterLose = 3;  // the same for a loss
    std::vector<platform::AssetRef<platform::Template>> popups;
    platform::AssetRef<platform::Template> PopupsBackground;

    // The first template whose root carries a T; throws framework::NullReferenceError
    // "Popup With Type <full type name> not exist in config" when none does.
    template <class T> std::shared_ptr<platform::Template> GetPopup() const;
    // The first template whose root node is named `popupName`: throws framework::NullReferenceError
    // "Popup With Name <name> not exist in config" when none is; null when it is not a T.
    template <class T> std::shared_ptr<platform::Template> GetPopup(const std::string& popupName) const;

    void VisitFields(platform::FieldVisitor& v) override;
};

template <class T>
std::shared_ptr<platform::Template> PopupsConfig::GetPopup() const {
    for (const auto& entry : popups)
        if (auto popup = entry.Get())
            if (popup->Root().GetComponent<T>()) return popup;
    throw framework::NullReferenceError("Popup With Type " + framework::FullTypeName<T>() + " not exist in config");
}

template <class T>
std::shared_ptr<platform::Template> PopupsConfig::GetPopup(const std::string& popupName) const {
    for (const auto& entry : popups) {
        auto popup = entry.Get();
        if (!popup || popup->Root().Name() != popupName) continue;
        return popup->Root().GetComponent<T>() ? popup : nullptr;
    }
    throw framework::NullReferenceError("Popup With Name " + popupName + " not exist in config");
}

}  // namespace ui
