#pragma once
// The start-up overlay: shown at full opacity while its operations run, with a fill bar that
// tracks how many of them are done. Hidden (alpha 0, not interactable, not blocking) after Init.
#include <memory>

#include "flow/loading/IAsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace flow {

class LoadingScreen : public platform::Component {
public:
    void Init();
    // Starts the loading routine on this component and returns at once: alpha 1 and blocking,
    // fill 0; after each operation fill = done / count; then alpha 0, not blocking.
    void Execute(AsyncOperations asyncOperation);

    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Routine Run(AsyncOperations operations);

    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::Image> _image;
    std::unique_ptr<OperationExecutor> _operationExecutor;
};

}  // namespace flow
