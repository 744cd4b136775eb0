/*
 * Fills the window's level text from a function installed at run time and closes the window on a
 * restart. The function is shared by every FailWindow, so it must be installed before Initialize
 * runs for the real index to show.
 */
#include "ui/popups/FailWindow.h"

#include <string>
#include <utility>

#include "audio/SoundPlayer.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace ui {

namespace {
// A function-local static is built on first use, so a source can be installed even during static
// initialization of another file.
std::function<int()>& LevelIndexSource() {
    static std::function<int()> source;
    return source;
}
}  // namespace

void FailWindow::SetLevelIndexSource(std::function<int()> source) { LevelIndexSource() = std::move(source); }

void FailWindow::Initialize() {
    if (platform::Text* stage = _stage.Get())
        stage->text = "Level: " + std::to_string(LevelIndexSource() ? LevelIndexSource()() : 0);
    else
        platform::Log::Error("FailWindow: _stage is not set", this);
}

void FailWindow::RestartLevel() {
    audio::SoundPlayer::PlaySoundFx("Click");
    Deactivate();
}

void FailWindow::WatchADAndContinue() { platform::Log::Error("Invoke ADS", this); }

void FailWindow::VisitFields(platform::FieldVisitor& v) {
    // The base class's fields are visited too; without this call they would be left out.
    WindowObject::VisitFields(v);
    v.Field("_stage", _stage);
    v.Field("_cont", _cont);
    v.Field("_lose", _lose);
}

}  // namespace ui

SQUAD_REGISTER_COMPONENT(ui::FailWindow);
SQUAD_REGISTER_OPERATION(ui::FailWindow, "Initialize", &ui::FailWindow::Initialize);
SQUAD_REGISTER_OPERATION(ui::FailWindow, "RestartLevel", &ui::FailWindow::RestartLevel);
SQUAD_REGISTER_OPERATION(ui::FailWindow, "WatchADAndContinue", &ui::FailWindow::WatchADAndContinue);
