/*
 * Fills in one day's caption and collected mark, and remembers the reward and its state for the
 * getters. A missing label or mark is skipped.
 */
#include "ui/daily/DailyRewardView.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/core/SceneNode.h"

namespace ui {

void DailyRewardView::UpdateView(meta::IReward* reward, int dayIndex, bool isEarned) {
    if (platform::Text* text = _dayText.Get()) {
        std::string caption = _dayTextFormat;
        // Replaces the three characters of the first "{0}" with a day number counted from one, so
        // index 0 gives "day 1"; a format without the placeholder is shown unchanged.
        if (size_t at = caption.find("{0}"); at != std::string::npos) caption.replace(at, 3, std::to_string(dayIndex + 1));
        text->text = caption;
    }
    if (platform::SceneNode* mark = _earnedToggle.Get()) mark->SetActive(isEarned);
    _reward = reward;
    _isEarned = isEarned;
}

void DailyRewardView::VisitFields(platform::FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("_dayText", _dayText);
    v.Field("_dayTextFormat", _dayTextFormat);
    v.Field("_header", _header);
    v.Field("_earnedToggle", _earnedToggle);
    v.Field("_isEarned", _isEarned);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::DailyRewardView);
