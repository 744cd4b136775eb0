// The web build's launcher: no processes to start. Opening an address (the opener program with
// the address, as UrlOpener hands it over after its own check) opens it in a new tab; the page
// checks the scheme once more, so only http and https ever reach window.open.
#include <emscripten.h>

#include "platform/app/UrlOpener.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, squad_open_in_new_tab, (const char* address), {
    var text = UTF8ToString(address);
    if (!/^https?:\/\/./i.test(text)) return 0;
    // No handle back means the browser blocked the tab; the new page gets no way back to this one.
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
