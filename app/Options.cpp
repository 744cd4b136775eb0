/*
 * Turns the argument list into an Options value in one pass from left to right; an option that
 * takes a value consumes the argument after it. A repeated option overwrites the earlier one. The
 * first bad argument throws OptionsError, so callers never receive a half-filled result.
 */
#include "app/Options.h"

#include "platform/app/Clock.h"

#include <charconv>

namespace app {

namespace {

// from_chars stops at the first character it cannot use, so the end test rejects "12px"; empty
// text, a leading plus and values beyond int fail too. Negative numbers pass, which leaves range
// checks to the callers.
int ToInt(const std::string& option, const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw OptionsError(option + ": expected a whole number, got \"" + text + "\"");
    return value;
}

}  // namespace

// The defaults quoted here are plain text that repeats those in Options, such as 600 frames, so
// change both together.
const char* UsageText() {
    return "usage: squad-run [options]\n"
           "  (no options)            play in a window\n"
           "  --headless              run without a window, on a manual clock\n"
           "  --frames N              headless: frames to run (default 600)\n"
           "  --frame-time S          headless: seconds per frame (default 1/60)\n"
           "  --input FILE            scripted input, one action a line: 'frame action [args]'\n"
           "  --report FILE           headless: write a JSON report of the run\n"
           "  --screenshot FILE --at-frame N   render offscreen and write a PNG at frame N\n"
           "  --size WxH              screen size in pixels (window 540x960, headless 1080x1920)\n"
           "  --save-dir DIR          keep the store and save files in DIR\n"
           "  --content DIR           read content from DIR\n"
           "  --level N               store N as the saved level index (N+1 shown) before start-up\n"
           "  --scene NAME            start with this scene instead of the boot scene\n"
           "  --now WHEN              headless: the device clock stands at WHEN, an ISO-8601 moment\n"
           "                          (2025-03-01T09:00:00Z, as local time) or an offset (+86400, -2d, +36h)\n"
           "  --validate-content      load every content file, print every error, exit 1 if any\n"
           "  --watch                 window: reload changed content files while playing\n"
           "  --write-schemas DIR     write the JSON Schemas of every content kind to DIR and exit\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, and the loop's own increment then steps past it. The next
        // argument is taken as it is, even with leading dashes: --report --headless sets the
        // report path to "--headless".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionsError(a + ": a value is missing");
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--validate-content") o.validateContent = true;
        else if (a == "--write-schemas") o.writeSchemasDir = value();
        else if (a == "--watch") o.watch = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            o.frames = ToInt(a, value());
            if (o.frames < 0) throw OptionsError("--frames: expected 0 or more");
        } else if (a == "--frame-time") {
            const std::string& v = value();
            try {
                size_t used = 0;
                o.frameTime = std::stof(v, &used);
                // "0.02s" uses 4 of 5 characters and is refused; the negated comparison also
                // refuses NaN. This throw and those of stof both reach the catch below and leave
                // as OptionsError.
                if (used != v.size() || !(o.frameTime > 0)) throw std::invalid_argument(v);
            } catch (const std::exception&) {
                throw OptionsError("--frame-time: expected seconds above 0, got \"" + v + "\"");
            }
        } else if (a == "--size") {
            const std::string& v = value();
            size_t x = v.find('x');
            if (x == std::string::npos) throw OptionsError("--size: expected WxH, got \"" + v + "\"");
            // "540x960" splits into 540 and 960; "540x" leaves an empty height and "1x2x3" leaves
            // "2x3", both refused by ToInt.
            o.width = ToInt(a, v.substr(0, x));
            o.height = ToInt(a, v.substr(x + 1));
            if (o.width < 1 || o.height < 1) throw OptionsError("--size: width and height must be positive");
        } else if (a == "--save-dir") o.saveDir = value();
        else if (a == "--content") o.contentDir = value();
        else if (a == "--level") {
            o.level = ToInt(a, value());
            if (*o.level < 0) throw OptionsError("--level: expected 0 or more");
        } else if (a == "--report") o.reportPath = value();
        else if (a == "--input") o.inputPath = value();
        else if (a == "--screenshot") o.screenshotPath = value();
        else if (a == "--at-frame") o.screenshotFrame = ToInt(a, value());
        else if (a == "--scene") o.scene = value();
        else if (a == "--now") {
            o.now = value();
            // Base 0 is enough to see whether the text parses; the text itself is kept, and
            // RunHeadless resolves it against the current time.
            if (!platform::ParseClockMoment(o.now, 0))
                throw OptionsError("--now: expected an ISO-8601 moment or an offset such as +1d, got \"" + o.now + "\"");
        }
        else throw OptionsError("unknown option \"" + a + "\"");
    }
    // This waits for the end of the loop because the two options may come in either order. The
    // default -1 counts as not given, while frame 0 is valid.
    if (!o.screenshotPath.empty() && o.screenshotFrame < 0)
        throw OptionsError("--screenshot: --at-frame N is needed too");
    return o;
}

}  // namespace app
