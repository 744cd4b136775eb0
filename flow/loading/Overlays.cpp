/*
 * Runs queued operations behind two overlays, each driven by a routine on its own component. The
 * loading screen appears at once and advances a bar after each operation; the splash screen awaits
 * a fade in, hands over the whole list, then fades out. Both need their executor before the
 * routine starts.
 */
#include <algorithm>

#include "flow/loading/LoadingScreen.h"
#include "flow/loading/SplashScreen.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace flow {

using platform::Routine;

namespace {

void Hide(platform::CanvasGroup* group) {
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
}

}  // namespace

void LoadingScreen::Init() {
    _operationExecutor = std::make_unique<OperationExecutor>();
    Hide(_canvasGroup.Get());
}

void LoadingScreen::Execute(AsyncOperations asyncOperation) {
    // Run uses the executor without a check, so a first Execute without Init creates it here.
    if (!_operationExecutor) Init();
    StartRoutine(Run(std::move(asyncOperation)));
}

Routine LoadingScreen::Run(AsyncOperations operations) {
    if (auto* group = _canvasGroup.Get()) {
        group->alpha = 1;
        group->blocksRaycasts = true;  // interactability stays as it is
    }
    if (auto* image = _image.Get()) image->SetFillAmount(0);
    int completed = 0;
    // With four operations the bar steps through 0.25, 0.5, 0.75 and 1. An empty list skips the
    // loop, so the division by size never sees zero.
    for (auto& operation : operations) {
        AsyncOperations single(1, operation);  // one at a time: the fill bar counts them
        co_await _operationExecutor->Execute(std::move(single));
        ++completed;
        if (auto* image = _image.Get())
            image->SetFillAmount(static_cast<float>(completed) / static_cast<float>(operations.size()));
    }
    if (auto* group = _canvasGroup.Get()) {
        group->alpha = 0;
        group->blocksRaycasts = false;
    }
}

void LoadingScreen::VisitFields(platform::FieldVisitor& v) {
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_image", _image);
}

void SplashScreen::Init() {
    _operationExecutor = std::make_unique<OperationExecutor>();
    Hide(_canvasGroup.Get());
}

void SplashScreen::Execute(AsyncOperations asyncOperation) {
    if (!_operationExecutor) Init();
    StartRoutine(Run(std::move(asyncOperation)));
}

Routine SplashScreen::Run(AsyncOperations operations) {
    co_await ShowSplash(true);
    co_await _operationExecutor->Execute(std::move(operations));
    co_await ShowSplash(false);
}

Routine SplashScreen::ShowSplash(bool show) {
    if (auto* group = _canvasGroup.Get()) {
        // Set before the fade: input is blocked from the first frame of fading in and released as
        // soon as fading out begins.
        group->interactable = show;
        group->blocksRaycasts = show;
    }
    float progress = 0;
    while (true) {
        // At speed 2 and a frame time of 0.125 each pass adds 0.25, so four passes finish the
        // fade. The speed must be positive, or progress never reaches 1.
        progress += platform::Time::DeltaTime() * _speed;
        const float shown = std::clamp(progress, 0.0f, 1.0f);
        if (auto* group = _canvasGroup.Get()) group->alpha = show ? shown : 1 - shown;
        co_await platform::Wait::NextFrame();
        // Tested after the wait, so the final alpha stands for one frame before the caller goes
        // on.
        if (progress >= 1) break;
    }
}

void SplashScreen::VisitFields(platform::FieldVisitor& v) {
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_speed", _speed);
}

SQUAD_REGISTER_COMPONENT(LoadingScreen);
SQUAD_REGISTER_COMPONENT(SplashScreen);

}  // namespace flow
