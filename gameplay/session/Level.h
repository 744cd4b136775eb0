#pragma once
// The game's level: ends the level in a win or a loss and, after a delay, asks for the win or the
// lose popup. Each of the two starts at most once per level object (the flags never reset), and
// they are independent: a level can open both (the W then L debug keys do). Starting a win also
// halts the level's squad (it stops, gathers and takes no more damage), so play cannot lose a
// level already won; a loss changes nothing else in the level.
#include "gameplay/session/LevelBase.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MainCamera;
class Player;

class Level : public LevelBase {
public:
    // Makes this level the current level of Game::Instance()->World(); `data` is not read.
    // Logs a warning and does nothing else when there is no Game or World.
    void Init(const flow::LevelDataBase* data) override;

    // Starts the win: the win popup is requested `delay` seconds of game time later (at least one
    // frame later, also for 0), and the squad is halted. Repeated calls do nothing, whatever
    // their delay.
    void WinLevel(float delay);
    // The same for a loss and the lose popup.
    void LoseLevel(float delay);

    gameplay::Player* Player() const;
    gameplay::MainCamera* MainCamera() const;
    void SetMainCamera(gameplay::MainCamera* camera);

    bool IsWin() const { return _isWin; }
    bool IsLose() const { return _isLose; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<gameplay::MainCamera> _mainCamera;
    platform::Ref<gameplay::Player> _player;
    bool _isWin = false;
    bool _isLose = false;
};

}  // namespace gameplay
