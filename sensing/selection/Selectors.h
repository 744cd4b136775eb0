#pragma once
// Selectors: which object a ray selects.
//   RayCastBasedTagSelector  the nearest hit of the ray, when its node carries `_selectableTag`
//   ResponsiveSelector       the Selectable the ray points at most directly, above `_threshold`
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "sensing/selection/SelectionInterfaces.h"

namespace sensing {

class RayCastBasedTagSelector : public platform::Component, public ISelector {
public:
    void Check(const platform::Ray& ray) override;
    platform::SceneNode* GetSelection() override { return _selection.Get(); }
    void VisitFields(platform::FieldVisitor& v) override;

    std::string _selectableTag = "Selectable";

private:
    platform::Ref<platform::SceneNode> _selection;
};

// Marks a node the ResponsiveSelector can pick; `LookPercentage` is the dot product of the last
// checked ray with the direction to the node.
class Selectable : public platform::Component {
public:
    float LookPercentage = 0;
    void VisitFields(platform::FieldVisitor& v) override;
};

class ResponsiveSelector : public platform::Component, public ISelector {
public:
    void Check(const platform::Ray& ray) override;
    platform::SceneNode* GetSelection() override { return _selection.Get(); }
    // Fills `_selectables` with every Selectable in the loaded scenes (the editor's reset).
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

    std::vector<platform::Ref<Selectable>> _selectables;
    float _threshold = 0.97f;

private:
    platform::Ref<platform::SceneNode> _selection;
};

}  // namespace sensing
