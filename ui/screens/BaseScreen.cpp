#include "ui/screens/BaseScreen.h"

#include "framework/diagnostics/RunJournal.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {
platform::Ref<BaseScreen> g_instance;
platform::Ref<PopupBackground> g_currentBackground;
}  // namespace

framework::Signal<Popup&> BaseScreen::PopupOpened;

BaseScreen* BaseScreen::Instance() { return g_instance.Get(); }
PopupBackground* BaseScreen::CurrentBackground() { return g_currentBackground.Get(); }

void BaseScreen::Awake() { g_instance = this; }

void BaseScreen::OnDestroy() {
    if (g_instance == this) g_instance.Reset();
}

PopupsConfig* BaseScreen::Config() const { return PopupsConfig::Instance(); }

platform::SceneNode* BaseScreen::PopupsParent() {
    platform::RectTransform* parent = popupsParentToScale.Get();
    return parent ? &parent->Node() : &Node();
}

Popup* BaseScreen::CreatePopup(const platform::Template& prefab, bool needFast) {
    if (!prefab.Root().GetComponent<Popup>()) {
        platform::Log::Error("Template " + prefab.Name() + " has no popup on its root", this);
        return nullptr;
    }
    platform::SceneNode* parent = PopupsParent();

    // The background first, so that the popup is drawn over it.
    PopupBackground* background = nullptr;
    if (auto backgroundTemplate = Config()->PopupsBackground.Get()) {
        platform::SceneNode* node = platform::Instantiate(*backgroundTemplate, parent);
        background = node->GetComponent<PopupBackground>();
        if (!background) {
            platform::Log::Error("Template " + backgroundTemplate->Name() + " has no PopupBackground", this);
            node->Destroy();
        }
    } else {
        platform::Log::Error("PopupsConfig has no PopupsBackground", this);
    }
    if (background) {
        background->OnOpen();
        g_currentBackground = background;
    }
    // A missing background still takes its place, so both stacks stay in step.
    _currentPanelsP.emplace_back(background);

    // The popup: its creation hook (OnAwake) runs inside Instantiate.
    platform::SceneNode* node = platform::Instantiate(prefab, parent);
    Popup* popup = node->GetComponent<Popup>();

    // A fast opening runs the popup's animations at once.
    if (auto* animator = node->GetComponent<platform::Animator>()) animator->SetSpeed(needFast ? 100.f : 1.f);
    popup->ParentScreen = this;
    return popup;
}

void BaseScreen::Stack(Popup& popup, std::function<void()> onCloseByDefault, bool skipBlackButton) {
    if (onCloseByDefault) popup.Callbacks.ClosedByDefault.AddListener(std::move(onCloseByDefault));
    if (!skipBlackButton && !_currentPanelsP.empty())
        if (PopupBackground* background = _currentPanelsP.back().Get())
            if (platform::Button* button = background->Button.Get()) {
                platform::Ref<Popup> ref = &popup;
                button->onClick.AddListener([ref] {
                    if (ref) ref->Close();
                });
            }
    _currentPopupsP.emplace_back(&popup);
    framework::RunJournal::PopupOpened(popup.TypeName(), popup.Node().Name());
    PopupOpened.Invoke(popup);
}

void BaseScreen::Pop(bool destroyBackground) {
    if (!_currentPopupsP.empty()) {
        platform::Ref<Popup> top = _currentPopupsP.back();
        _currentPopupsP.pop_back();
        // A popup already destroyed still takes its background along: the two stacks stay in
        // step, and no background is left dimming the screen with no popup over it.
        if (top) framework::RunJournal::PopupClosed(top->TypeName(), top->Node().Name());
    }
    if (_currentPanelsP.empty()) return;
    platform::Ref<PopupBackground> background = _currentPanelsP.back();
    _currentPanelsP.pop_back();
    if (!background) return;
    if (destroyBackground) background->Node().Destroy();
    else background->OnClose();
}

void BaseScreen::ClosePopup() { Pop(false); }
void BaseScreen::FastClose() { Pop(true); }

void BaseScreen::VisitFields(platform::FieldVisitor& v) { v.Field("popupsParentToScale", popupsParentToScale); }

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::BaseScreen);
