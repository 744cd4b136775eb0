#pragma once
// Tags a scene object with a visual variant: the object is shown only while its variant is the
// selected one. It takes its visibility when it first starts and follows every later change of
// the selection, even while hidden by that rule (the shared set of variants is notified, not the
// object).
#include <memory>

#include "meta/assets/AssetHandle.h"
#include "meta/visual/VisualData.h"
#include "platform/core/Component.h"

namespace meta {

class VisualVariant : public platform::Component {
public:
    // Whether this object's variant is the selected one.
    bool IsUsed() const;

    std::shared_ptr<VisualData> Visual() const { return _visual.Get(); }
    void Visual(std::shared_ptr<VisualData> visual) { _visual.Set(std::move(visual)); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // Shows or hides every started variant object by the current selection.
    static void UpdateAllVisuals(const std::shared_ptr<VisualData>& selected);

private:
    AssetHandle<VisualData> _visual;
};

}  // namespace meta
