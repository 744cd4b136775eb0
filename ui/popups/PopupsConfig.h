#pragma once
// Configuration of the popups (Configs/PopupsConfig.json): the popup templates that can be
// opened by type or by name, the dim background put under each, and the delays between the end
// of a level and its popup.
//
//     { "AfterWin": 3, "AfterLose": 3, "PopupsBackground": "Prefabs/PopupBackground",
//       "popups": ["Popups/WinPopup", "Popups/LosePopup"] }
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/content/Template.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/AssetRef.h"
#include "ui/NullReferenceException.h"

namespace platform {
class FieldVisitor;
}

namespace ui {

class PopupsConfig {
public:
    float AfterWin = 3;   // seconds between a win and the win popup request
    float AfterLose = 3;  // the same for a loss
    std::vector<platform::AssetRef<platform::Template>> popups;
    platform::AssetRef<platform::Template> PopupsBackground;

    // The loaded configuration asset (Configs/PopupsConfig.json), or null when there is none.
    static std::shared_ptr<PopupsConfig> Instance();

    // The first template whose root carries a T; throws NullReferenceException
    // "Popup With Type <full type name> not exist in config" when none does.
    template <class T> std::shared_ptr<platform::Template> GetPopup() const;
    // The first template whose root node is named `popupName`: throws NullReferenceException
    // "Popup With Name <name> not exist in config" when none is; null when it is not a T.
    template <class T> std::shared_ptr<platform::Template> GetPopup(const std::string& popupName) const;

    void VisitFields(platform::FieldVisitor& v);

    // "ui::WinPopup" for ui::WinPopup.
    template <class T> static std::string FullTypeName();
};

template <class T>
std::string PopupsConfig::FullTypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    return name;
}

template <class T>
std::shared_ptr<platform::Template> PopupsConfig::GetPopup() const {
    for (const auto& entry : popups)
        if (auto popup = entry.Get())
            if (popup->Root().GetComponent<T>()) return popup;
    throw NullReferenceException("Popup With Type " + FullTypeName<T>() + " not exist in config");
}

template <class T>
std::shared_ptr<platform::Template> PopupsConfig::GetPopup(const std::string& popupName) const {
    for (const auto& entry : popups) {
        auto popup = entry.Get();
        if (!popup || popup->Root().Name() != popupName) continue;
        return popup->Root().GetComponent<T>() ? popup : nullptr;
    }
    throw NullReferenceException("Popup With Name " + popupName + " not exist in config");
}

}  // namespace ui
