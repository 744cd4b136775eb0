#pragma once
// The root component of every level object, whatever level manager placed it.
#include "platform/core/Component.h"

namespace flow {
// The level's data record (level management); passed through level play unread.
class LevelDataBase;
}  // namespace flow

namespace gameplay {

class LevelBase : public platform::Component {
public:
    // Called once by the level manager right after the level has been placed (created from its
    // template, or its scene loaded and made active), before the level's components first start.
    // `data` may be null; it is not owned.
    virtual void Init(const flow::LevelDataBase* data) = 0;
};

}  // namespace gameplay
