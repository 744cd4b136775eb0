#pragma once
// The daily reward popup: one view per day of the reward item's products, the collected days
// marked, and a collect button that takes today's reward ("collect!") or closes once it is taken
// ("close"). The popup graph opens it by itself while a reward waits (IsOpen). Collecting buys
// the reward item's next upgrade step, which grants that day's reward.
//
// The saved flag, day count and period timer are DailyRewardProgress's, shared with the graph's
// check. A configuration without a reward item, or with fewer day views than products, logs an
// error and shows nothing to collect.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "ui/daily/DailyRewardView.h"
#include "ui/popups/Popup.h"

namespace meta {
class ShopItem;
}

namespace ui {

class MetaGameConfig;

class StickyFactorPopup : public PopupWithCondition {
public:
    static constexpr const char* PREFS_TIMER_KEY = "Meta.Daily.Timer";
    static constexpr const char* PREFS_CAN_EARN_KEY = "Meta.Daily.CanTake";
    static constexpr const char* PREFS_LAST_EARN_COUNT_KEY = "Meta.Daily.LEarnCount";

    std::vector<platform::Ref<DailyRewardView>> _dailyRewardViews;
    platform::Ref<platform::Text> _collectText;
    platform::Ref<platform::Image> _collectTextBg;
    platform::Color _canCollectColor{1, 0.92156863f, 0.015686275f, 1};
    platform::Color _collectedColor{1, 1, 1, 1};
    std::string _canCollectText = "collect!";
    std::string _collectedText = "close";

    // Whether a reward waits now (starting a new period first when the last one elapsed).
    bool IsOpen() const override { return CanShow(); }
    static bool CanShow();
    static bool CanEarn();
    static void CanEarn(bool value);
    static void RequestToResetBlocker();

    void CollectButton();
    void EarnReward();
    void UpdateViews();
    void UpdateButton();

    void OnEnable() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    MetaGameConfig* _config = nullptr;
};

}  // namespace ui
