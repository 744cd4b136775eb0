#pragma once
// Input from a script of timed actions, for tests and headless runs. One action per line:
//
//   <frame> down <x> <y>      primary pointer pressed at screen pixels (x, y), y up from the bottom
//   <frame> move <x> <y>      pointer moved
//   <frame> up [<x> <y>]      primary pointer released (where it is, unless given)
//   <frame> key <K>           key pressed in this frame and released in the next
//   <frame> keydown <K>       key pressed;  <frame> keyup <K>   key released
//   <frame> click <path>      a click on the UI node at that '/'-separated path, handed to the
//                             click handler (the UI layer registers one)
//
// <frame> is the engine frame (Time::FrameCount; the first Step is frame 1) in which the action
// happens; an action for a frame already past happens in the next polled frame. Blank lines and
// lines starting with '#' are skipped; actions of one frame keep their order in the text.
// Key names as in Key.h ("W", "LeftShift", "Space").
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

// A script line that cannot be read; the message names the source, the line and what was expected.
class InputScriptError : public std::runtime_error {
public:
    InputScriptError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

class ScriptedInputSource : public IInputSource {
public:
    using ClickHandler = std::function<void(const std::string& path)>;

    ScriptedInputSource() = default;
    // Parses `text`; throws InputScriptError "<sourceName> line N: expected …" on the first bad line.
    explicit ScriptedInputSource(std::string_view text, std::string_view sourceName = "input script");
    // Reads and parses a file; throws InputScriptError naming the file when it cannot be read or
    // is a folder.
    static ScriptedInputSource FromFile(const std::string& path);

    // Appends more actions (same format); throws like the constructor.
    void Append(std::string_view text, std::string_view sourceName = "input script");
    void SetClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;
    // Whether every action has been handed out.
    bool Finished() const { return next_ >= actions_.size(); }
    int64_t LastFrame() const;

private:
    struct Action {
        int64_t frame = 0;
        InputEvent event;
        bool isClick = false;
        bool keepPosition = false;  // "up" without coordinates
        std::string path;
        int line = 0;
    };
    void Parse(std::string_view text, std::string_view sourceName);

    std::vector<Action> actions_;  // sorted by frame, stable
    size_t next_ = 0;
    Vec2 lastPosition_{};
    ClickHandler clickHandler_;
};

}  // namespace platform
