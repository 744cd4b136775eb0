#pragma once
// Screen pieces that show a price (the presenter family). A price view holds a list of
// visualizers; showing a price walks the list in order and, for each visualizer, shows it and
// hands it the price when it can show that price, and hides it otherwise. Several visualizers may
// show the same price. Visualizers show and hide through their canvas group (UIBehaviour).
//
//     { "type": "PriceUI", "_prices": ["Price/Free:FreePriceVisualizer", "Price/Coins:CurrencyPriceVisualizer"] }
//
// The shop screen has a family of its own (ShopPriceViews.h).
#include <string>
#include <vector>

#include "meta/products/IPrice.h"
#include "meta/products/Prices.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "ui/screens/UIBehaviour.h"

namespace meta::economic {

class PriceVisualizerBase : public ui::UIBehaviour {
public:
    virtual bool CanShowPrice(IPrice* price) = 0;
    virtual void Show(IPrice* price, bool canBuy) = 0;
};

// A visualizer of one price class T: accepts only prices that are a T (and that the typed
// CanShowPrice accepts), and forwards Show to the typed Show.
template <class T>
class PriceVisualizer : public PriceVisualizerBase {
public:
    bool CanShowPrice(IPrice* price) final {
        T* typed = dynamic_cast<T*>(price);
        return typed && CanShowPrice(*typed);
    }
    void Show(IPrice* price, bool canBuy) final {
        if (T* typed = dynamic_cast<T*>(price)) Show(*typed, canBuy);
    }
    virtual bool CanShowPrice(T&) { return true; }
    virtual void Show(T& price, bool canBuy) = 0;
};

// The label of a free item: shown for no price or a Free price; Show does nothing.
class FreePriceVisualizer : public PriceVisualizerBase {
public:
    bool CanShowPrice(IPrice* price) override { return !price || dynamic_cast<Free*>(price); }
    void Show(IPrice*, bool) override {}
};

// Shows a currency price: `_textFormat` with the count at {0} ("x150"), in `_canBuyColor` or
// `_cannotBuyColor`, beside the currency's shop icon.
class CurrencyPriceVisualizer : public PriceVisualizer<CurrencyPrice> {
public:
    platform::Ref<platform::Text> _text;
    std::string _textFormat = "x{0}";
    platform::Ref<platform::Image> _icon;
    platform::Color _canBuyColor = platform::Color(1, 1, 1, 1);
    platform::Color _cannotBuyColor = platform::Color(1, 0, 0, 1);

    using PriceVisualizer<CurrencyPrice>::CanShowPrice;
    using PriceVisualizer<CurrencyPrice>::Show;
    void Show(CurrencyPrice& price, bool canBuy) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

// The visualizer loop over `_prices`. PricePresentor and PriceUI are the same view under the
// two names screens use.
class PriceUI : public platform::Component {
public:
    std::vector<platform::Ref<PriceVisualizerBase>> _prices;

    void SetPrice(IPrice* price, bool canBuy);
    void VisitFields(platform::FieldVisitor& v) override;
};

class PricePresentor : public PriceUI {
public:
    // UpdateView(price, price->IsCanBuy()); no price counts as payable.
    void UpdateView(IPrice* price);
    void UpdateView(IPrice* price, bool canBuy) { SetPrice(price, canBuy); }
};

// Puts `format` with `count` at every {0}.
std::string FormatCount(const std::string& format, int count);

}  // namespace meta::economic
