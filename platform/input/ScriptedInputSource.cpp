/*
 * Parses script text into actions sorted by frame and plays them back as input events. Text passed
 * in directly is parsed at once, while FromFile first checks the whole file and then, if its
 * frames are in order, leaves a stream open that Poll reads on demand through ReadFileUpTo. Either
 * way the actions enter through Parse into actions_, where next_ marks the first one not yet
 * played. Poll first brings in the lines that are due, then releases an earlier scene click, then
 * plays the actions up to its frame.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

namespace {

using Type = InputEvent::Type;

// The words are views into the caller's text, which must outlive them. Parse also uses this to
// find where a word starts in its line.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
    // The whole word must be used up: "12" is accepted, "12x" and "+12" are not.
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size();
}

}  // namespace

ScriptedInputSource::ScriptedInputSource(std::string_view text, std::string_view sourceName) {
    Parse(text, sourceName);
}

namespace {

// The frame number a script line starts with; nullopt for blank and comment lines (and for a
// line that does not start with a number, which the parser reports).
std::optional<int64_t> LineFrame(std::string_view line) {
    std::vector<std::string_view> w = SplitWords(line);
    int64_t frame = 0;
    if (w.empty() || w[0][0] == '#' || !ParseNumber(w[0], frame)) return std::nullopt;
    return frame;
}

std::unique_ptr<std::ifstream> OpenScript(const std::string& path) {
    // A folder opens as a stream that reads nothing: it would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw InputScriptError(path + ": is a folder, not an input script", 0);
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) throw InputScriptError(path + ": cannot be read", 0);
    return in;
}

}  // namespace

ScriptedInputSource ScriptedInputSource::FromFile(const std::string& path) {
    // First pass: every line is checked (the first bad one throws, as for a text) without
    // keeping the actions, and the line frames are checked to come in order.
    std::unique_ptr<std::ifstream> in = OpenScript(path);
    // Serves as a throwaway parser: its actions are cleared after each line to keep memory flat,
    // while its lastFrame_ keeps the highest frame for the source returned below.
    ScriptedInputSource checked;
    bool inOrder = true;
    int64_t lastLineFrame = 0;
    std::string line;
    for (int lineNo = 1; std::getline(*in, line); ++lineNo) {
        checked.Parse(line, path, lineNo);
        checked.actions_.clear();
        if (std::optional<int64_t> frame = LineFrame(line)) {
            // Equal frames are in order: 3, 5, 5 passes, while 3, 5, 4 fails at the 4 and the flag
            // then stays false.
            inOrder = inOrder && *frame >= lastLineFrame;
            lastLineFrame = *frame;
        }
    }
    // The loop ends on a read failure as well as at the end of the file; bad() tells the two
    // apart.
    if (in->bad()) throw InputScriptError(path + ": cannot be read", 0);

    ScriptedInputSource source;
    in = OpenScript(path);
    // Reading on demand stops at the first line beyond the current frame, so an earlier frame
    // further down would be played late. Such a file is parsed whole, and Parse sorts it.
    if (!inOrder) {
        std::stringstream buffer;
        buffer << in->rdbuf();
        if (in->bad()) throw InputScriptError(path + ": cannot be read", 0);
        source.Parse(buffer.str(), path);
        return source;
    }
    source.stream_ = std::move(in);
    source.streamName_ = path;
    // Taken from the check, so LastFrame() is right before the lines themselves have been read.
    source.lastFrame_ = checked.lastFrame_;
    return source;
}

// Gathers the due lines into one chunk and parses them together. The first line beyond the frame
// waits in pendingLine_: with lines for frames 1, 2 and 9, a call for frame 2 parses two and keeps
// the third.
void ScriptedInputSource::ReadFileUpTo(int64_t frame) {
    std::string chunk;
    const int chunkFirstLine = streamLine_ + (pendingLine_ ? 0 : 1);
    while (true) {
        if (!pendingLine_) {
            std::string line;
            if (!stream_ || !std::getline(*stream_, line)) {
                // Dropping the stream at its end is what lets Finished() become true and stops
                // Poll from reading further.
                stream_.reset();
                break;
            }
            ++streamLine_;
            // Blank and comment lines go with the chunk they stand in.
            pendingFrame_ = LineFrame(line).value_or(std::numeric_limits<int64_t>::min());
            pendingLine_ = std::move(line);
        }
        if (pendingFrame_ > frame) break;
        chunk += *pendingLine_;
        chunk += '\n';
        pendingLine_.reset();
    }
    // The file was checked when opened; a file changed since then throws here.
    if (!chunk.empty()) Parse(chunk, streamName_, chunkFirstLine);
}

void ScriptedInputSource::Append(std::string_view text, std::string_view sourceName) {
    // Actions appended to a file being read go in frame order with the rest of the file.
    if (stream_ || pendingLine_) ReadFileUpTo(std::numeric_limits<int64_t>::max());
    Parse(text, sourceName);
}

// Collects actions in a local list and adds them to the queue only at the end. The first bad line
// throws through fail, with the line number counted from firstLine.
void ScriptedInputSource::Parse(std::string_view text, std::string_view sourceName, int firstLine) {
    std::vector<Action> parsed;
    int lineNo = firstLine - 1;
    size_t pos = 0;
    // pos can equal the size when the text is empty or ends in a newline; that pass sees an empty
    // line and skips it.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Files are opened in binary mode, so a CRLF line still ends in '\r' here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& what) {
            throw InputScriptError(std::string(sourceName) + " line " + std::to_string(lineNo) + ": " + what, lineNo);
        };
        std::vector<std::string_view> w = SplitWords(line);
        if (w.empty() || w[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        Action a;
        a.line = lineNo;
        if (!ParseNumber(w[0], a.frame) || a.frame < 0)
            fail("expected a frame number (0 or more), got \"" + std::string(w[0]) + "\"");
        if (w.size() < 2) fail("expected an action after the frame number");
        std::string_view action = w[1];
        // Takes the index of the x word and checks the word count before reading x and y.
        auto xy = [&](size_t at) {
            Vec2 p;
            if (w.size() < at + 2 || !ParseNumber(w[at], p.x) || !ParseNumber(w[at + 1], p.y))
                fail("expected x and y screen pixels after \"" + std::string(action) + "\"");
            return p;
        };
        auto noMore = [&](size_t count) {
            if (w.size() > count) fail("unexpected \"" + std::string(w[count]) + "\" after \"" + std::string(action) + "\"");
        };
        auto key = [&]() {
            if (w.size() < 3) fail("expected a key name after \"" + std::string(action) + "\"");
            auto k = KeyFromName(w[2]);
            if (!k || *k == Key::None) fail("expected a key name, got \"" + std::string(w[2]) + "\"");
            noMore(3);
            return *k;
        };
        if (action == "down" || action == "move") {
            a.event.type = action == "down" ? Type::PointerDown : Type::PointerMove;
            a.event.position = xy(2);
            noMore(4);
        } else if (action == "up") {
            a.event.type = Type::PointerUp;
            if (w.size() > 2) {
                a.event.position = xy(2);
                noMore(4);
            } else {
                // The pointer's place is known only during play, since a resolved click may move
                // it, so Poll fills in the position.
                a.keepPosition = true;
            }
        } else if (action == "keydown" || action == "keyup") {
            a.event.type = action == "keydown" ? Type::KeyDown : Type::KeyUp;
            a.event.key = key();
        } else if (action == "key") {
            a.event.type = Type::KeyDown;
            a.event.key = key();
            // The release goes into the next frame, which the last representable frame lacks.
            if (a.frame == std::numeric_limits<int64_t>::max())
                fail("expected a frame number with a next frame for \"key\", got \"" + std::string(w[0]) + "\"");
            // The press is stored here and the release goes through the shared push_back below: "5
            // key W" gives KeyDown in frame 5 and KeyUp in frame 6.
            Action release = a;
            release.frame = a.frame + 1;
            release.event.type = Type::KeyUp;
            parsed.push_back(a);
            a = release;
        } else if (action == "click") {
            if (w.size() < 3) fail("expected a UI node path after \"click\"");
            a.isClick = true;
            // The path is the rest of the line: node names may contain spaces.
            size_t at = static_cast<size_t>(w[2].data() - line.data());
            a.path = std::string(line.substr(at));
            while (!a.path.empty() && (a.path.back() == ' ' || a.path.back() == '\t')) a.path.pop_back();
        } else {
            fail("expected an action (down, move, up, key, keydown, keyup or click), got \"" + std::string(action) + "\"");
        }
        parsed.push_back(std::move(a));
        if (end == text.size()) break;
    }
    // Only a fully parsed text is added, so a bad script leaves the source as it was.
    for (const Action& a : parsed) lastFrame_ = std::max(lastFrame_, a.frame);
    actions_.insert(actions_.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    // Sorts only the part not yet played, so next_ stays valid. Stability keeps the text order
    // within a frame, and an action appended for a past frame moves ahead of later ones and plays
    // at the next Poll.
    std::stable_sort(actions_.begin() + static_cast<std::ptrdiff_t>(next_), actions_.end(),
                     [](const Action& x, const Action& y) { return x.frame < y.frame; });
}

void ScriptedInputSource::Poll(int64_t frame, std::vector<InputEvent>& out) {
    if (stream_ || pendingLine_) ReadFileUpTo(frame);
    // Goes out ahead of this frame's own actions, so with scene clicks in frames 4 and 5, the poll
    // for 5 releases the first before pressing the second.
    if (pendingUp_) {
        InputEvent up;
        up.type = Type::PointerUp;
        up.position = *pendingUp_;
        out.push_back(up);
        pendingUp_.reset();
    }
    // Compares with <= so that skipped frames lose nothing: polling 7 after 3 plays frames 4 to 7.
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        Action& a = actions_[next_++];
        if (a.isClick) {
            // The resolver is asked first; without one, or when it gives no point, the click goes
            // to the handler, and with no handler it is only logged.
            if (std::optional<Vec2> at = scenePress_ ? scenePress_(a.path) : std::nullopt) {
                InputEvent down;
                down.type = Type::PointerDown;
                down.position = *at;
                out.push_back(down);
                lastPosition_ = *at;
                pendingUp_ = *at;
            } else if (clickHandler_)
                clickHandler_(a.path);
            else
                Log::Warning("ScriptedInputSource: no click handler for \"" + a.path + "\" (line " +
                             std::to_string(a.line) + ")");
            // A click's own event is a default PointerMove at (0, 0); pushing it would move the
            // pointer there.
            continue;
        }
        InputEvent e = a.event;
        if (a.keepPosition) e.position = lastPosition_;
        // Key events carry no position and must not reset the remembered one. After "1 down 10 20"
        // and "2 move 30 40", a plain "3 up" releases at (30, 40).
        if (e.type != Type::KeyDown && e.type != Type::KeyUp) lastPosition_ = e.position;
        out.push_back(e);
    }
    // Actions handed out are never read again: drop them once they are most of the list.
    if (next_ >= 256 && next_ * 2 >= actions_.size()) {
        actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }
}

}  // namespace platform
