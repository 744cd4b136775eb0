#include "ui/daily/RealTimeTimer.h"

#include <limits>

#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"

namespace ui {

namespace {
// Stands for "the saved moment does not read": no moment can be this early.
constexpr int64_t kUnreadable = std::numeric_limits<int64_t>::min();
}  // namespace

bool RealTimeTimer::IsTimeOut() {
    if (!persistence::SaveManager::HasKey(_prefsKey)) {
        _data = SaveData{};
    } else {
        try {
            _data = persistence::SaveManager::Load(_prefsKey, SaveData{kUnreadable});
        } catch (const std::exception&) {
            _data = SaveData{kUnreadable};
        }
        if (_data.DataForSerializable == kUnreadable) {
            // A damaged moment would read as "long ago" and grant a reward; a new period starts
            // now instead.
            platform::Log::Warning("saved timer " + _prefsKey + " does not read; its period starts again now");
            ResetTimerToNow();
            return false;
        }
    }
    int64_t elapsed = platform::Application::LocalNowTicks() - _data.DataForSerializable;
    // Whole ticks compared against the period in ticks: "strictly more seconds than the period".
    return elapsed > static_cast<int64_t>(_durationInSeconds) * platform::kTicksPerSecond;
}

void RealTimeTimer::ResetTimerToNow() {
    _data.DataForSerializable = platform::Application::LocalNowTicks();
    persistence::SaveManager::Save(_prefsKey, _data);
}

int64_t RealTimeTimer::RemainingTime() const {
    return _data.DataForSerializable + static_cast<int64_t>(_durationInSeconds) * platform::kTicksPerSecond -
           platform::Application::LocalNowTicks();
}

}  // namespace ui
