/*
 * Answers the buttons of the older win window. Nothing here loads or restarts a level:
 * RestartLevel and NextLevel have the same body, so what follows either click depends on the close
 * action that Deactivate runs. DoubleReward grants nothing and leaves the window open.
 */
#include "ui/popups/WInWindow.h"

#include "audio/SoundPlayer.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

void WInWindow::DoubleReward() { platform::Log::Info("Invoke ADS", this); }

void WInWindow::RestartLevel() {
    audio::SoundPlayer::PlaySoundFx("Click");
    Deactivate();
}

void WInWindow::NextLevel() {
    audio::SoundPlayer::PlaySoundFx("Click");
    Deactivate();
}

void WInWindow::VisitFields(platform::FieldVisitor& v) {
    WindowObject::VisitFields(v);
    v.Field("doubleRew", doubleRew);
    v.Field("Star1", Star1);
    v.Field("Star2", Star2);
    v.Field("Star3", Star3);
    v.Field("Star1P", Star1P);
    v.Field("Star2P", Star2P);
    v.Field("Star3P", Star3P);
    v.Field("grayStar", grayStar);
    v.Field("collectedStar", collectedStar);
    v.Field("levelNumber", levelNumber);
    // The key repeats the member's spelling, "CointsCount"; data that fills this field must use
    // the same.
    v.Field("CointsCount", CointsCount);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::WInWindow);
// Initialize has an empty body, so calling this operation is allowed but changes nothing.
SQUAD_REGISTER_OPERATION(ui::WInWindow, "Initialize", &ui::WInWindow::Initialize);
SQUAD_REGISTER_OPERATION(ui::WInWindow, "DoubleReward", &ui::WInWindow::DoubleReward);
SQUAD_REGISTER_OPERATION(ui::WInWindow, "RestartLevel", &ui::WInWindow::RestartLevel);
SQUAD_REGISTER_OPERATION(ui::WInWindow, "NextLevel", &ui::WInWindow::NextLevel);
