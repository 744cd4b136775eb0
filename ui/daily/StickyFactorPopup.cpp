/*
 * Runs the daily reward popup, from the check that opens it to the button that collects. Static
 * checks fetch the configuration anew, while an opened popup works from the pointer cached in
 * OnAwake. Before the can-earn flag is trusted, DailyRewardProgress is asked to roll the period
 * over, because the saved flag may belong to a period that has since ended. Collecting marks the
 * day, buys the step and then redraws the days and the button.
 */
#include "ui/daily/StickyFactorPopup.h"

#include <cstdint>
#include <exception>

#include "meta/shop/ShopItem.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/daily/DailyRewardProgress.h"
#include "ui/daily/MetaGameConfig.h"

namespace ui {

namespace {

// Turns a failed lookup into a logged null, so callers need one null check and no try block of
// their own.
MetaGameConfig* Config() {
    try {
        return MetaGameConfig::Instance();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("daily reward: no MetaGameConfig: ") + e.what());
        return nullptr;
    }
}

// The reward item of the configuration, or null (logged) when none is set.
std::shared_ptr<meta::ShopItem> RewardsItem(MetaGameConfig* config) {
    // A null config gives a null item without a second message, since Config() has already logged
    // the cause.
    std::shared_ptr<meta::ShopItem> item = config ? config->Rewards.Get() : nullptr;
    if (config && !item) platform::Log::Error("daily reward: MetaGameConfig has no Rewards item");
    return item;
}

}  // namespace

bool StickyFactorPopup::CanEarn() { return DailyRewardProgress::CanEarn(); }
void StickyFactorPopup::CanEarn(bool value) { DailyRewardProgress::SetCanEarn(value); }

void StickyFactorPopup::RequestToResetBlocker() {
    MetaGameConfig* config = Config();
    std::shared_ptr<meta::ShopItem> item = RewardsItem(config);
    // A non-null item implies a non-null config, which is what makes the dereference below valid.
    if (!item) return;
    DailyRewardProgress::RequestToResetBlocker(config->DelayBetweenNextRewardInSeconds,
                                               static_cast<int>(item->Upgrades().size()));
}

bool StickyFactorPopup::CanShow() {
    MetaGameConfig* config = Config();
    if (!RewardsItem(config)) return false;
    // Must come before CanEarn(): otherwise a period that ended since the last check would still
    // report its old flag.
    RequestToResetBlocker();
    return CanEarn();
}

void StickyFactorPopup::OnAwake() { _config = Config(); }

void StickyFactorPopup::OnEnable() {
    Popup::OnEnable();
    RequestToResetBlocker();
}

void StickyFactorPopup::OnStart() {
    RequestToResetBlocker();
    UpdateViews();
}

void StickyFactorPopup::CollectButton() {
    // The flag is read at each press, so one button serves both to collect and to close.
    if (CanEarn())
        EarnReward();
    else
        Close();
}

void StickyFactorPopup::EarnReward() {
    std::shared_ptr<meta::ShopItem> item = RewardsItem(_config);
    if (!item) return;
    // The purchase takes the item's next upgrade step, so an index read afterwards could name the
    // wrong day.
    const int32_t step = item->CurrentUpgradeIndex();  // read before buying
    DailyRewardProgress::MarkEarned(step);
    item->TryBuy();
    UpdateViews();
}

void StickyFactorPopup::UpdateViews() {
    std::shared_ptr<meta::ShopItem> item = RewardsItem(_config);
    if (item) {
        const int count = DailyRewardProgress::EarnedCount();
        if (_dailyRewardViews.size() < item->Products.size())
            platform::Log::Error("daily reward: " + std::to_string(_dailyRewardViews.size()) + " day views for " +
                                     std::to_string(item->Products.size()) + " rewards",
                                 this);
        // Stops at the shorter list: 7 products with 5 views draw days 0 to 4. With a count of 2,
        // days 0 and 1 are drawn as collected and day 2 onwards as not.
        for (size_t d = 0; d < item->Products.size() && d < _dailyRewardViews.size(); ++d)
            if (DailyRewardView* view = _dailyRewardViews[d].Get())
                view->UpdateView(item->Products[d].Reward(), static_cast<int>(d), static_cast<int>(d) < count);
    }
    // Outside the item check, so the button gets its text and colour even when there is no reward
    // item.
    UpdateButton();
}

void StickyFactorPopup::UpdateButton() {
    const bool canEarn = CanEarn();
    if (platform::Text* text = _collectText.Get()) text->text = canEarn ? _canCollectText : _collectedText;
    if (platform::Image* bg = _collectTextBg.Get()) bg->color = canEarn ? _canCollectColor : _collectedColor;
}

void StickyFactorPopup::VisitFields(platform::FieldVisitor& v) {
    Popup::VisitFields(v);
    v.Field("_dailyRewardViews", _dailyRewardViews);
    v.Field("_collectText", _collectText);
    v.Field("_collectTextBg", _collectTextBg);
    v.Field("_canCollectColor", _canCollectColor);
    v.Field("_collectedColor", _collectedColor);
    v.Field("_canCollectText", _canCollectText);
    v.Field("_collectedText", _collectedText);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::StickyFactorPopup);
SQUAD_REGISTER_OPERATION(ui::StickyFactorPopup, "CollectButton", &ui::StickyFactorPopup::CollectButton);
