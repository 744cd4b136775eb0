#pragma once
// Screen presenters of one currency: a number counter and a progress view. The base follows the
// currency's CountChanged from its creation to its destruction, so a hidden presenter keeps
// following.
#include <memory>

#include "framework/events/DisposeContainer.h"
#include "meta/assets/AssetHandle.h"
#include "meta/currency/Currency.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ui {
class CounterViewBase;
class FloatView;
}  // namespace ui

namespace meta {

class CurrencyPresenterBase : public platform::Component {
public:
    std::shared_ptr<Currency> ObservableCurrency() const { return _observableCurrency.Get(); }
    // Follows the new currency from now on.
    void ObservableCurrency(std::shared_ptr<Currency> currency);

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    // Called with the difference CountChanged carries.
    virtual void OnCurrencyCountChanged(int count) = 0;

private:
    void Follow();

    AssetHandle<Currency> _observableCurrency;
    framework::DisposeContainer _subscription;
};

// Shows the currency's count on a counter view, when first started and after every change.
class CurrencyCounterPresenter : public CurrencyPresenterBase {
public:
    platform::Ref<ui::CounterViewBase> _counter;

    void OnCurrencyCountChanged();
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnCurrencyCountChanged(int count) override;  // the argument is not used
};

// Shows Count ÷ StartCount on a float view, when first started, after every change and from
// OnGameStarted. A currency whose StartCount is 0 shows 0 (nothing to measure against).
class CurrencyProgressPresenter : public CurrencyPresenterBase {
public:
    platform::Ref<ui::FloatView> _progressVisualizer;

    void OnCurrencyCountChanged();
    void Show();   // enables the view
    void Hide();   // disables the view
    // Enables the view, then refreshes it.
    void OnGameStarted();
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    void OnCurrencyCountChanged(int count) override;  // the argument is not used
};

}  // namespace meta
