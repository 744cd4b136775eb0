#pragma once
// The shop screen's price views: the same visualizer loop as the presenter family (PriceViews.h)
// without the typed layer; its currency visualizer writes the bare count (150). Content names:
// "ShopPriceUI", "ShopFreePriceVisualizer", "ShopCurrencyPriceVisualizer".
#include <vector>

#include "meta/products/IPrice.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "ui/screens/UIBehaviour.h"

namespace meta::shop {

class PriceVisualizerBase : public ui::UIBehaviour {
public:
    virtual bool CanShowPrice(IPrice* price) = 0;
    virtual void Show(IPrice* price, bool canBuy) = 0;
};

class FreePriceVisualizer : public PriceVisualizerBase {
public:
    bool CanShowPrice(IPrice* price) override;
    void Show(IPrice*, bool) override {}
};

class CurrencyPriceVisualizer : public PriceVisualizerBase {
public:
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::Image> _icon;
    platform::Color _canBuyColor = platform::Color(1, 1, 1, 1);
    platform::Color _cannotBuyColor = platform::Color(1, 0, 0, 1);

    // Only a CurrencyPrice.
    bool CanShowPrice(IPrice* price) override;
    void Show(IPrice* price, bool canBuy) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class PriceUI : public platform::Component {
public:
    std::vector<platform::Ref<PriceVisualizerBase>> _prices;

    void SetPrice(IPrice* price, bool canBuy);
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta::shop
