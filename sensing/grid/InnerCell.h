#pragma once
// One cell of a PlaneTransformsGridGenerator: its place in the grid, its own node at the cell's
// centre, whether it is blocked and the object it holds.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"

namespace sensing {

class PlaneTransformsGridGenerator;

class InnerCell {
public:
    void PutObjectInside(platform::SceneNode* obj, bool _makeChild);
    void RemoveInnerObj() { innerObj = nullptr; }
    void SetIsBlocked(bool blocked) { isBlocked = blocked; }
    bool GetIsBlocked() const { return isBlocked; }
    bool GetIsEmpty() const { return innerObj.Get() == nullptr; }
    // Latches true when the cell's centre lies inside or on a collider (the closest point of the
    // collider is not on the far side of the collider's centre).
    bool GetIsCollidedWithColliders(const std::vector<platform::Collider*>& colliders);
    // Compares nothing: true (latched) whenever the cell has a node. Kept for scene logic that
    // relies on it; it has no caller in the game.
    bool GetIsCollidedWithTrans(platform::SceneNode* otherTrans);

    PlaneTransformsGridGenerator* Generator = nullptr;
    std::string name = "Unknown Cell";
    int row = 0;
    int col = 0;
    int floorNum = 0;
    platform::Ref<platform::SceneNode> cellObj;
    platform::Ref<platform::SceneNode> parentTrans;
    bool isCollidedWithSomething = false;
    bool isBlocked = false;
    platform::Ref<platform::SceneNode> innerObj;
};

}  // namespace sensing
