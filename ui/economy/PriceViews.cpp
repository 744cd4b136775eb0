/*
 * Draws prices and currency rewards for the presenter and shop families. A price enters through
 * SetPrice, ShowIn offers it to the visualizers in list order, and the currency ones that accept
 * it draw through ShowCurrency. The families share these two helpers but build their labels
 * differently: one from a format string, the other from the bare count. Rewards skip the
 * visualizer loop and go straight to RewardPresentor::UpdateView.
 */
#include "ui/economy/PriceViews.h"

#include "meta/products/Rewards.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/economy/RewardPresentor.h"
#include "ui/economy/ShopPriceViews.h"

namespace meta {

namespace {

// A template because the two families have separate PriceVisualizerBase classes with no common
// price interface. A null price is passed on as it is, and it is up to CanShowPrice to accept or
// refuse it.
template <class Visualizer>
void ShowIn(const std::vector<platform::Ref<Visualizer>>& visualizers, IPrice* price, bool canBuy) {
    for (const auto& ref : visualizers) {
        Visualizer* visualizer = ref.Get();
        if (!visualizer) continue;
        if (visualizer->CanShowPrice(price)) {
            visualizer->SetActive(true);
            visualizer->Show(price, canBuy);
        } else {
            // Hiding the refusers clears what an earlier price left: when a currency price gives
            // way to a free one, the currency visualizer disappears.
            visualizer->SetActive(false);
        }
    }
}

// Text and icon are each optional. Without a currency the icon keeps its previous sprite, while
// the label and colour are still updated.
void ShowCurrency(platform::Text* text, platform::Image* icon, const std::string& label, const Currency* currency,
                  platform::Color color) {
    if (text) {
        text->text = label;
        text->color = color;
    }
    if (icon && currency) icon->sprite = currency->ShopIcon;
}

}  // namespace

namespace economic {

std::string FormatCount(const std::string& format, int count) {
    const std::string number = std::to_string(count);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        // compare() clips to the characters left, so a short tail such as "{0" just fails to match
        // and is copied. For "x{0}" and 150, the x is copied at index 0, the match at index 1
        // appends 150 and skips three characters, giving "x150". Inserted digits are not scanned
        // again, and a format without {0} comes back unchanged.
        if (format.compare(i, 3, "{0}") == 0) {
            out += number;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void CurrencyPriceVisualizer::Show(CurrencyPrice& price, bool canBuy) {
    // The typed base has already cast the price, so no check is needed here. The raw currency
    // pointer is used only during this call and is not stored.
    ShowCurrency(_text.Get(), _icon.Get(), FormatCount(_textFormat, price.Count), price.Currency.Get().get(),
                 canBuy ? _canBuyColor : _cannotBuyColor);
}

void CurrencyPriceVisualizer::VisitFields(platform::FieldVisitor& v) {
    v.Field("_text", _text);
    v.Field("_textFormat", _textFormat);
    v.Field("_icon", _icon);
    v.Field("_canBuyColor", _canBuyColor);
    v.Field("_cannotBuyColor", _cannotBuyColor);
}

void PriceUI::SetPrice(IPrice* price, bool canBuy) { ShowIn(_prices, price, canBuy); }

void PriceUI::VisitFields(platform::FieldVisitor& v) { v.Field("_prices", _prices); }

// The null test comes first, so IsCanBuy() is not called without a price.
void PricePresentor::UpdateView(IPrice* price) { UpdateView(price, !price || price->IsCanBuy()); }

void RewardPresentor::UpdateView(IReward* reward) {
    // The cast yields null both for a missing reward and for one of another class, so one test
    // covers both.
    auto* currencyReward = dynamic_cast<CurrencyReward*>(reward);
    if (!currencyReward) return;
    if (platform::Text* text = _countText.Get()) text->text = FormatCount(_countTextFormat, currencyReward->Count);
    auto currency = currencyReward->Сurrency.Get();
    if (platform::Image* icon = _currencyIcon.Get(); icon && currency) icon->sprite = currency->ShopIcon;
}

void RewardPresentor::VisitFields(platform::FieldVisitor& v) {
    v.Field("_countText", _countText);
    v.Field("_currencyIcon", _currencyIcon);
    v.Field("_countTextFormat", _countTextFormat);
}

}  // namespace economic

namespace shop {

// The explicit null test is needed: dynamic_cast of a null pointer gives null, which alone would
// refuse an item with no price.
bool FreePriceVisualizer::CanShowPrice(IPrice* price) { return !price || dynamic_cast<Free*>(price); }

// Refuses a null price as well, leaving that case to the free visualizer.
bool CurrencyPriceVisualizer::CanShowPrice(IPrice* price) { return dynamic_cast<CurrencyPrice*>(price) != nullptr; }

void CurrencyPriceVisualizer::Show(IPrice* price, bool canBuy) {
    auto* currencyPrice = dynamic_cast<CurrencyPrice*>(price);
    // Show takes any IPrice in this family, so the class is checked again instead of relying on a
    // prior CanShowPrice call.
    if (!currencyPrice) return;
    ShowCurrency(_text.Get(), _icon.Get(), std::to_string(currencyPrice->Count), currencyPrice->Currency.Get().get(),
                 canBuy ? _canBuyColor : _cannotBuyColor);
}

void CurrencyPriceVisualizer::VisitFields(platform::FieldVisitor& v) {
    v.Field("_text", _text);
    v.Field("_icon", _icon);
    v.Field("_canBuyColor", _canBuyColor);
    v.Field("_cannotBuyColor", _cannotBuyColor);
}

void PriceUI::SetPrice(IPrice* price, bool canBuy) { ShowIn(_prices, price, canBuy); }

void PriceUI::VisitFields(platform::FieldVisitor& v) { v.Field("_prices", _prices); }

}  // namespace shop

}  // namespace meta

// The shop family shares class names with the presenter family: its content names carry "Shop".
#define SQUAD_META_VIEW(T, contentName)                                                              \
    SQUAD_DETAIL_REGISTRAR([] {                                                                      \
        ::platform::TypeRegistry::RegisterComponent({contentName, typeid(T), []() -> std::unique_ptr<::platform::Component> { \
            auto c = std::unique_ptr<T>(new T());                                                    \
            c->SetCallbackMask(::platform::Component::CallbackMaskOf<T>());                          \
            return c;                                                                                \
        }});                                                                                         \
    })

SQUAD_REGISTER_COMPONENT(meta::economic::FreePriceVisualizer);
SQUAD_REGISTER_COMPONENT(meta::economic::CurrencyPriceVisualizer);
SQUAD_REGISTER_COMPONENT(meta::economic::PriceUI);
SQUAD_REGISTER_COMPONENT(meta::economic::PricePresentor);
SQUAD_REGISTER_COMPONENT(meta::economic::RewardPresentor);
// The macro constructs T directly, so only concrete classes can be listed, not the abstract
// PriceVisualizerBase.
SQUAD_META_VIEW(meta::shop::FreePriceVisualizer, "ShopFreePriceVisualizer");
SQUAD_META_VIEW(meta::shop::CurrencyPriceVisualizer, "ShopCurrencyPriceVisualizer");
SQUAD_META_VIEW(meta::shop::PriceUI, "ShopPriceUI");
