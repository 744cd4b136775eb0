#pragma once
// The pieces of a generated runner level: the element list record and the element components.
#include <vector>

#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay {

// The templates a runner level is built from (part of the runner level data).
struct LevelElementsData {
    bool randomOrder = true;  // middle elements picked at random instead of in list order
    platform::AssetRef<platform::Template> startElement;
    platform::AssetRef<platform::Template> finishElement;
    std::vector<platform::AssetRef<platform::Template>> gameElements;

    void VisitFields(platform::FieldVisitor& v);
};

// One piece of a runner level. The editor draws its outline box (a solid box of `Size()` in
// `_gizmosColor` at the node); in play it only answers its reference point and size.
class GameElement : public platform::Component {
public:
    platform::SceneNode* Point() const { return _point.Get(); }
    platform::Vec3 Size() const { return _size; }

    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _point;
    platform::Vec3 _size{10, 20, 10};  // the generator spaces pieces by the z extent
    platform::Color _gizmosColor{0, 0, 0, 0};
};

class GameElementView : public platform::Component {
public:
    // Stores the GameElement of its own node.
    void OnAwake();
    void Awake() override { OnAwake(); }
    GameElement* Element() const { return _element.Get(); }

    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::MeshRenderer> _background;
    platform::Ref<GameElement> _element;
};

}  // namespace gameplay
