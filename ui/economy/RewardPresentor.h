#pragma once
// Shows a currency reward: `_countTextFormat` with the count at {0} ("x50") and the currency's
// shop icon. Any other reward, or none, leaves the view as it is.
#include <string>

#include "meta/products/IReward.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "ui/screens/UIBehaviour.h"

namespace meta::economic {

class RewardPresentor : public ui::UIBehaviour {
public:
    platform::Ref<platform::Text> _countText;
    platform::Ref<platform::Image> _currencyIcon;
    std::string _countTextFormat = "x{0}";

    void UpdateView(IReward* reward);
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta::economic
