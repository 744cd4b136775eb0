#pragma once
// One day of the daily reward popup: its "day N" caption and the mark shown once it is collected.
#include <string>

#include "meta/products/IReward.h"
#include "platform/core/Object.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace ui {

class DailyRewardView : public platform::Component {
public:
    platform::Ref<platform::Text> _dayText;
    std::string _dayTextFormat = "day {0}";
    platform::Ref<platform::Text> _header;  // authored in content, not changed here
    platform::Ref<platform::SceneNode> _earnedToggle;

    // The caption reads the format with dayIndex + 1 for "{0}"; the mark shows exactly when earned.
    void UpdateView(meta::IReward* reward, int dayIndex, bool isEarned);

    bool IsEarned() const { return _isEarned; }
    meta::IReward* Reward() const { return _reward; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _isEarned = false;
    meta::IReward* _reward = nullptr;  // owned by the reward item, which outlives the popup
};

}  // namespace ui
