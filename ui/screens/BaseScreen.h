#pragma once
// A screen that opens popups over itself. Each popup gets a dim background; both are copies of
// templates made under `popupsParentToScale` and stacked, last opened on top.
//
//     BaseScreen::Instance()->OpenPopup<WinPopup>([](WinPopup& p) { ... });
//
// Opening (all three forms): background copy (OnOpen, CurrentBackground, pushed) → popup copy
// (its OnAwake runs) → animator speed 100 when `needFast`, else 1 → ParentScreen → the caller's
// onCloseByDefault listens to Callbacks.ClosedByDefault → onOpened(popup) → unless
// `skipBlackButton`, a background click closes the popup → pushed → PopupOpened(popup).
// The popup shows itself when it first starts (the next frame).
//
// ClosePopup and FastClose always pop the top entries of both stacks together, whichever popup
// asked and even when the top popup is already destroyed: popups are to close in the reverse
// order of opening.
#include <functional>
#include <string>
#include <vector>

#include "framework/events/Signal.h"
#include "platform/anim/Animator.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBackground.h"
#include "ui/popups/PopupsConfig.h"

namespace ui {

class BaseScreen : public platform::Component {
public:
    // Raised with every popup just opened, by any screen.
    static framework::Signal<Popup&> PopupOpened;
    // The screen created last (null when none is alive).
    static BaseScreen* Instance();
    // The background created last (null when it is gone).
    static PopupBackground* CurrentBackground();

    // Parent of every background and popup copy (set in content); this node when unset.
    platform::Ref<platform::RectTransform> popupsParentToScale;

    template <class T>
    using OpenedCallback = std::function<void(T&)>;

    // The first template of PopupsConfig::popups that is a T.
    template <class T>
    T* OpenPopup(OpenedCallback<T> onOpened = nullptr, std::function<void()> onCloseByDefault = nullptr,
                 bool skipBlackButton = false, bool needFast = false);
    // The first template whose root node is named `popupName`.
    template <class T>
    T* OpenPopup(const std::string& popupName, OpenedCallback<T> onOpened = nullptr,
                 std::function<void()> onCloseByDefault = nullptr, bool skipBlackButton = false,
                 bool needFast = false);
    template <class T>
    T* OpenPopup(const char* popupName, OpenedCallback<T> onOpened = nullptr,
                 std::function<void()> onCloseByDefault = nullptr, bool skipBlackButton = false,
                 bool needFast = false) {
        return OpenPopup<T>(std::string(popupName), std::move(onOpened), std::move(onCloseByDefault),
                            skipBlackButton, needFast);
    }
    // The given template.
    template <class T>
    T* OpenPopup(const platform::Template& prefab, OpenedCallback<T> onOpened = nullptr,
                 std::function<void()> onCloseByDefault = nullptr, bool skipBlackButton = false,
                 bool needFast = false);

    // Pops the top popup and its background (also when the popup is already destroyed); the
    // background gets OnClose (which removes it).
    void ClosePopup();
    // The same, but the background's node is destroyed at once.
    void FastClose();

    // Open popups, last opened at the back.
    const std::vector<platform::Ref<Popup>>& CurrentPopupsP() const { return _currentPopupsP; }
    const std::vector<platform::Ref<PopupBackground>>& CurrentPanels() const { return _currentPanelsP; }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    // The popups configuration in use: PopupsConfig::Instance() (which throws when the asset is
    // missing). Screens with a configuration of their own override it.
    virtual PopupsConfig* Config() const;

private:
    platform::SceneNode* PopupsParent();
    // The first part of opening: background, popup copy, animator speed, parent screen. Returns
    // the copy's popup component, or null (logged) when the template's root has none.
    Popup* CreatePopup(const platform::Template& prefab, bool needFast);
    // The part of opening after onOpened: close-by-default listener (when given here), background
    // click, stacking, announcement.
    void Stack(Popup& popup, std::function<void()> onCloseByDefault, bool skipBlackButton);
    void Pop(bool destroyBackground);

    std::vector<platform::Ref<Popup>> _currentPopupsP;
    std::vector<platform::Ref<PopupBackground>> _currentPanelsP;
};

template <class T>
T* BaseScreen::OpenPopup(OpenedCallback<T> onOpened, std::function<void()> onCloseByDefault, bool skipBlackButton,
                         bool needFast) {
    auto prefab = Config()->template GetPopup<T>();
    return OpenPopup<T>(*prefab, std::move(onOpened), std::move(onCloseByDefault), skipBlackButton, needFast);
}

template <class T>
T* BaseScreen::OpenPopup(const std::string& popupName, OpenedCallback<T> onOpened,
                         std::function<void()> onCloseByDefault, bool skipBlackButton, bool needFast) {
    auto prefab = Config()->template GetPopup<T>(popupName);
    if (!prefab) {
        platform::Log::Error("Popup " + popupName + " is not a " + framework::FullTypeName<T>(), this);
        return nullptr;
    }
    return OpenPopup<T>(*prefab, std::move(onOpened), std::move(onCloseByDefault), skipBlackButton, needFast);
}

template <class T>
T* BaseScreen::OpenPopup(const platform::Template& prefab, OpenedCallback<T> onOpened,
                         std::function<void()> onCloseByDefault, bool skipBlackButton, bool needFast) {
    Popup* created = CreatePopup(prefab, needFast);
    T* popup = dynamic_cast<T*>(created);
    if (!popup) {
        if (created) {
            platform::Log::Error(prefab.Name() + " is not a " + framework::FullTypeName<T>(), this);
            Stack(*created, std::move(onCloseByDefault), skipBlackButton);
        }
        return nullptr;
    }
    platform::Ref<T> ref = popup;
    // The caller's callbacks come in the order of the steps: close-by-default listener first.
    if (onCloseByDefault) popup->Callbacks.ClosedByDefault.AddListener(std::move(onCloseByDefault));
    if (onOpened) onOpened(*popup);
    if (!ref) return nullptr;  // the callback destroyed it
    Stack(*popup, nullptr, skipBlackButton);
    return popup;
}

}  // namespace ui
