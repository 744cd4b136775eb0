#pragma once
// Input from a script of timed actions, for tests and headless runs. One action per line:
//
//   <frame> down <x> <y>      primary pointer pressed at screen pixels (x, y), y up from the bottom
//   <frame> move <x> <y>      pointer moved
//   <frame> up [<x> <y>]      primary pointer released (where it is, unless given)
//   <frame> key <K>           key pressed in this frame and released in the next
//   <frame> keydown <K>       key pressed;  <frame> keyup <K>   key released
//   <frame> click <path>      a click on the UI node at that '/'-separated path, handed to the
//                             click handler (the UI layer registers one); when a scene press
//                             resolver is set and places the path on the screen (a scene object),
//                             the click is a pointer press there instead: down in this frame, up
//                             in the next
//
// <frame> is the engine frame (Time::FrameCount; the first Step is frame 1) in which the action
// happens; an action for a frame already past happens in the next polled frame. Blank lines and
// lines starting with '#' are skipped; actions of one frame keep their order in the text.
// Key names as in Key.h ("W", "LeftShift", "Space").
//
// Memory stays flat however long the script: a file whose lines come in frame order (as every
// generated script's do) is checked whole when opened, then read a few lines ahead of the frame
// being played; actions already handed out are dropped. A file out of frame order is read whole.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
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
    // The screen point (pixels, y up) of a scene object named by a click path, or nothing.
    using ScenePressResolver = std::function<std::optional<Vec2>(const std::string& path)>;
    void SetScenePressResolver(ScenePressResolver resolver) { scenePress_ = std::move(resolver); }

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;
    // Whether every action has been handed out.
    bool Finished() const { return next_ >= actions_.size() && !stream_ && !pendingLine_; }
    // The frame of the last action of the script (0 when it has none).
    int64_t LastFrame() const { return lastFrame_; }
    // Actions read and not yet dropped (handed out ones go in batches): what the source holds.
    size_t HeldActions() const { return actions_.size(); }

private:
    ScenePressResolver scenePress_;
    std::optional<Vec2> pendingUp_;  // a scene press releases in the frame after it

    struct Action {
        int64_t frame = 0;
        InputEvent event;
        bool isClick = false;
        bool keepPosition = false;  // "up" without coordinates
        std::string path;
        int line = 0;
    };
    // `firstLine` is the number of the text's first line in its source (for messages).
    void Parse(std::string_view text, std::string_view sourceName, int firstLine = 1);
    // Streaming files: parses the lines of the file whose frame is at most `frame`.
    void ReadFileUpTo(int64_t frame);

    std::vector<Action> actions_;  // sorted by frame, stable; the ones before next_ are handed out
    size_t next_ = 0;
    int64_t lastFrame_ = 0;
    // A file read as play goes on: the stream, its name, the lines read so far and the next line
    // (read, not yet parsed) with its frame.
    std::unique_ptr<std::istream> stream_;
    std::string streamName_;
    int streamLine_ = 0;
    std::optional<std::string> pendingLine_;
    int64_t pendingFrame_ = 0;
    Vec2 lastPosition_{};
    ClickHandler clickHandler_;
};

}  // namespace platform
