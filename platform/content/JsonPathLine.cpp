/*
 * Finds the line of a JSON value by walking the raw text, without building a document. `PathKeys`
 * splits the path into keys, and `Scanner::Find` enters one object or array per key, skipping the
 * siblings before it. The scanner only moves forward, with `at_` and `line_` advancing together,
 * so one scanner serves one search.
 */
#include "platform/content/JsonPathLine.h"

#include <cctype>
#include <vector>

namespace platform {

namespace {

// A small scanner over the text: it only needs the places of values, not their contents.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    int Find(const std::vector<std::string>& keys) {
        SkipSpace();
        if (at_ >= text_.size()) return 0;
        int line = line_;
        for (const std::string& key : keys) {
            if (!Enter(key)) return line;
            SkipSpace();
            if (at_ >= text_.size()) return line;
            line = line_;
        }
        return line;
    }

private:
    // Moves to the start of the member `key` (object) or element `key` (array) of the value here.
    bool Enter(const std::string& key) {
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '{') {
            ++at_;
            for (;;) {
                SkipSpace();
                if (at_ >= text_.size() || text_[at_] != '"') return false;
                std::string name = ReadString();
                SkipSpace();
                if (at_ >= text_.size() || text_[at_] != ':') return false;
                ++at_;
                SkipSpace();
                // The scanner now stands on the member's value, not its name, so the line reported
                // is the value's. Of duplicate names the first wins.
                if (name == key) return true;
                if (!SkipValue()) return false;
                SkipSpace();
                if (at_ >= text_.size() || text_[at_] != ',') return false;
                ++at_;
            }
        }
        if (text_[at_] == '[') {
            size_t index = 0;
            for (char c : key) {
                // Array keys have to be plain digits; a name or a negative number ends the search
                // at the array itself.
                if (!std::isdigit(static_cast<unsigned char>(c))) return false;
                index = index * 10 + size_t(c - '0');
            }
            ++at_;
            for (size_t i = 0;; ++i) {
                SkipSpace();
                if (at_ >= text_.size() || text_[at_] == ']') return false;
                if (i == index) return true;
                if (!SkipValue()) return false;
                SkipSpace();
                if (at_ >= text_.size() || text_[at_] != ',') return false;
                ++at_;
            }
        }
        return false;
    }

    // Leaves the scanner just behind the value; false means the text ended inside an object or
    // array.
    bool SkipValue() {
        if (at_ >= text_.size()) return false;
        char c = text_[at_];
        if (c == '"') {
            ReadString();
            return true;
        }
        if (c == '{' || c == '[') {
            // Brackets nest; strings may hold brackets.
            int depth = 0;
            // One depth serves both bracket kinds: for [{"a":"]"}] it runs 1, 2, 1, 0, and the
            // bracket inside the string is never counted.
            while (at_ < text_.size()) {
                char d = text_[at_];
                if (d == '"') {
                    ReadString();
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') --depth;
                Advance();
                if (depth == 0) return true;
            }
            return false;
        }
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' &&
               !std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
        return true;
    }

    std::string ReadString() {
        std::string out;
        // A bare step is enough for a character known not to be a line break; elsewhere `Advance`
        // keeps the line count right.
        ++at_;  // the opening quote
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
                char e = text_[at_];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e;  // enough to compare plain member names
            } else {
                out += text_[at_];
            }
            Advance();
        }
        // An unterminated string ends at the end of the text, with no closing quote to step over.
        if (at_ < text_.size()) ++at_;
        return out;
    }

    void SkipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) Advance();
    }
    void Advance() {
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
};

// "/a~1b/0" -> {"a/b", "0"}
std::vector<std::string> PathKeys(std::string_view path) {
    std::vector<std::string> keys;
    size_t at = 0;
    while (at < path.size()) {
        // Both "" and "/" yield no keys and so stand for the whole document.
        if (path[at] == '/') ++at;
        size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        std::string key;
        for (size_t i = at; i < end; ++i) {
            // Escapes are decoded in one pass from left to right, so "~01" becomes "~1" and not
            // "/".
            if (path[i] == '~' && i + 1 < end && (path[i + 1] == '0' || path[i + 1] == '1')) {
                key += path[i + 1] == '0' ? '~' : '/';
                ++i;
            } else {
                key += path[i];
            }
        }
        // An empty key in the middle of a path is kept, one at the very end is dropped: "//a"
        // gives "" and "a", while "/a/" gives just "a".
        if (end > at || end < path.size()) keys.push_back(std::move(key));
        at = end;
    }
    return keys;
}

}  // namespace

int LineOfJsonPath(std::string_view text, std::string_view path) { return Scanner(text).Find(PathKeys(path)); }

}  // namespace platform
