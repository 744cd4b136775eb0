#pragma once
// One step of a loading sequence: Load() returns the routine that performs it. Operations are
// run one after another under an overlay (OperationExecutor, LoadingScreen, SplashScreen); the
// routine runs on the overlay component that executes it. No operation reports failure to its
// caller: problems are logged and the sequence goes on.
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace flow {

class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual platform::Routine Load() = 0;
};

using AsyncOperations = std::vector<std::shared_ptr<IAsyncOperation>>;

// Runs operations in array order, each to its end before the next starts.
class OperationExecutor {
public:
    // The routine keeps the operations alive until it ends.
    platform::Routine Execute(AsyncOperations operations);
};

}  // namespace flow
