// The web build's launcher: no processes to start. Opening an address (the opener program with
// the address, as UrlOpener hands it over after its own check) opens it in a new tab; the page
// checks the scheme once more, so only http and https ever reach window.open.
#include <emscripten.h>

#include "platform/app/UrlOpener.h"

namespace platform {

namespace {

// No handle back from window.open means the browser blocked the tab; the new page gets no way
// back to this one. (No comments inside: the body becomes one line of JavaScript.)
// clang-format off
EM_JS(int, squad_open_in_new_tab, (const char* address), {
    var text = UTF8ToString(address);
    var lower = text.toLowerCase();
    if (lower.indexOf("http://") !== 0 && lower.indexOf("https://") !== 0) return 0;
    var tab = window.open(text, "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on

}  // namespace

bool SpawnLauncher::Launch(const std::vector<std::string>& argv) {
    if (argv.size() != 2 || argv[0] != UrlOpener::kOpenerProgram) return false;
    return squad_open_in_new_tab(argv[1].c_str()) != 0;
}

int SpawnLauncher::Run(const std::vector<std::string>&) { return -1; }

}  // namespace platform
