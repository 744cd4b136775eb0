/*
 * Keeps a counter or a progress view in step with one currency. The base owns a single
 * CountChanged subscription, made in Awake, remade when the currency is replaced and ended in
 * OnDestroy. A change reaches the derived class through the virtual hook, which redraws from the
 * currency's present count, and Start does the first draw.
 */
#include "ui/economy/CurrencyPresenters.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"
#include "ui/counters/CounterViewBase.h"
#include "ui/views/FloatView.h"

namespace meta {

// Only moves the subscription; drawing is left to the derived class's next refresh.
void CurrencyPresenterBase::ObservableCurrency(std::shared_ptr<Currency> currency) {
    _observableCurrency.Set(std::move(currency));
    Follow();
}

void CurrencyPresenterBase::Follow() {
    // The old subscription goes first, or the previous currency would keep calling this presenter.
    // With no new currency the presenter simply stays unsubscribed.
    _subscription.Invoke();
    _subscription = {};
    if (auto currency = ObservableCurrency())
        _subscription = currency->CountChanged.Add([this](int different) { OnCurrencyCountChanged(different); });
}

void CurrencyPresenterBase::Awake() { Follow(); }

void CurrencyPresenterBase::OnDestroy() { _subscription.Invoke(); }

void CurrencyPresenterBase::VisitFields(platform::FieldVisitor& v) {
    v.Field("ObservableCurrency", _observableCurrency.Path());
}

void CurrencyCounterPresenter::OnCurrencyCountChanged() {
    auto currency = ObservableCurrency();
    if (ui::CounterViewBase* counter = _counter.Get(); counter && currency) counter->UpdateValue(currency->Count());
}

// The difference is dropped because the full count is read again, so the display cannot drift from
// the currency.
void CurrencyCounterPresenter::OnCurrencyCountChanged(int) { OnCurrencyCountChanged(); }

void CurrencyCounterPresenter::Start() { OnCurrencyCountChanged(); }

void CurrencyCounterPresenter::VisitFields(platform::FieldVisitor& v) {
    CurrencyPresenterBase::VisitFields(v);
    v.Field("_counter", _counter);
}

void CurrencyProgressPresenter::OnCurrencyCountChanged() {
    auto currency = ObservableCurrency();
    ui::FloatView* view = _progressVisualizer.Get();
    if (!view || !currency) return;
    float start = static_cast<float>(currency->StartCount);
    // A count of 50 with a StartCount of 200 gives 0.25. The ratio is not clamped here, so a count
    // of 300 gives 1.5.
    view->SetValue(start == 0 ? 0.0f : static_cast<float>(currency->Count()) / start);
}

void CurrencyProgressPresenter::OnCurrencyCountChanged(int) { OnCurrencyCountChanged(); }

void CurrencyProgressPresenter::Show() {
    if (ui::FloatView* view = _progressVisualizer.Get()) view->Enable();
}

void CurrencyProgressPresenter::Hide() {
    if (ui::FloatView* view = _progressVisualizer.Get()) view->Disable();
}

void CurrencyProgressPresenter::OnGameStarted() {
    // The view is enabled before it receives its value.
    Show();
    OnCurrencyCountChanged();
}

void CurrencyProgressPresenter::Start() { OnCurrencyCountChanged(); }

void CurrencyProgressPresenter::VisitFields(platform::FieldVisitor& v) {
    CurrencyPresenterBase::VisitFields(v);
    v.Field("_progressVisualizer", _progressVisualizer);
}

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::CurrencyCounterPresenter);
SQUAD_REGISTER_COMPONENT(meta::CurrencyProgressPresenter);
SQUAD_REGISTER_OPERATION(meta::CurrencyProgressPresenter, "Show", &meta::CurrencyProgressPresenter::Show);
SQUAD_REGISTER_OPERATION(meta::CurrencyProgressPresenter, "Hide", &meta::CurrencyProgressPresenter::Hide);
SQUAD_REGISTER_OPERATION(meta::CurrencyProgressPresenter, "OnGameStarted", &meta::CurrencyProgressPresenter::OnGameStarted);
