#pragma once
// A minimal level object: Init listens for GameStatesEM.StartGame and logs "Start game?" each
// time it arrives (for the life of the process).
#include "gameplay/session/LevelBase.h"

namespace flow {

class ExampleLevel : public gameplay::LevelBase {
public:
    void Init(const LevelDataBase* data) override;
};

}  // namespace flow
