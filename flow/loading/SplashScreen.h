#pragma once
// The overlay of every level change: fades in, runs its operations, fades out. A fade takes
// about 1 / _speed seconds of game time (a time scale of 0 holds it) and ends on exactly 1 or 0.
// Hidden (alpha 0, not interactable, not blocking) after Init.
#include <memory>

#include "flow/loading/IAsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

namespace flow {

class SplashScreen : public platform::Component {
public:
    void Init();
    // Starts ShowSplash(true), the operations, ShowSplash(false) on this component; returns at once.
    void Execute(AsyncOperations asyncOperation);
    // Interactable and blocking follow `show`; alpha moves by frame time x _speed each frame.
    platform::Routine ShowSplash(bool show);

    float Speed() const { return _speed; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Routine Run(AsyncOperations operations);

    platform::Ref<platform::CanvasGroup> _canvasGroup;
    float _speed = 2;  // full fades per second
    std::unique_ptr<OperationExecutor> _operationExecutor;
};

}  // namespace flow
