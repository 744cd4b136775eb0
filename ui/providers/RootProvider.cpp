/*
 * Sequences the steps of showing and hiding around the transitions that derived kinds supply. Each
 * transition receives a guarded continuation that finishes the sequence whenever the transition
 * calls it, at once or later. A hide therefore leaves deactivating the root until its transition
 * has ended.
 */
#include "ui/providers/RootProvider.h"

namespace ui {

namespace {
void Call(const RootCallback& callback) {
    if (callback) callback();
}
}  // namespace

RootCallback RootProvider::Guarded(RootCallback continuation) const {
    // The lambda holds only a weak pointer, so it does not prolong the flag's life. Once the
    // provider is destroyed, lock() fails and the `this` captured by Show and Hide is not touched.
    std::weak_ptr<bool> alive = alive_;
    return [alive, continuation = std::move(continuation)] {
        if (alive.lock()) continuation();
    };
}

void RootProvider::Show(RootCallback onComplete) {
    ShowOverride(Guarded([this, onComplete = std::move(onComplete)] { OnEnabled(onComplete); }));
}

void RootProvider::Hide(RootCallback onComplete) {
    HideOverride(Guarded([this, onComplete = std::move(onComplete)] { HideInstantly(onComplete); }));
}

void RootProvider::TryShow(RootCallback onComplete) {
    if (!IsActive()) Show(std::move(onComplete));
}

void RootProvider::TryHide(RootCallback onComplete) {
    if (IsActive()) Hide(std::move(onComplete));
}

void RootProvider::HideInstantly(RootCallback onComplete) {
    // A null root skips only the deactivation; OnDisabled still runs, so the hide is still
    // reported.
    if (platform::SceneNode* root = Root()) root->SetActive(false);
    OnDisabled(std::move(onComplete));
}

void RootProvider::ShowInstantly() {
    if (platform::SceneNode* root = Root()) root->SetActive(true);
    OnEnabled(nullptr);
}

void RootProvider::Reset(platform::SceneNode*) {}
bool RootProvider::IsValid() const { return true; }
void RootProvider::OnEnabled(RootCallback onComplete) { Call(onComplete); }
void RootProvider::OnDisabled(RootCallback onComplete) { Call(onComplete); }

}  // namespace ui
