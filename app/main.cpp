// The game executable: a window by default, --headless for tests and tools,
// --validate-content to check the content folder.
#include <cstdio>
#include <string>
#include <vector>

#include "app/ContentValidator.h"
#include "app/GameOverlayInfo.h"
#include "app/HeadlessRuntime.h"
#include "app/Options.h"
#include "app/schema/SchemaWriter.h"
#include "app/window/WindowRuntime.h"
#include "platform/resources/Resources.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        // Skips argv[0], the program's own name.
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::OptionsError& e) {
        std::fprintf(stderr, "squad-run: %s\n%s", e.what(), app::UsageText());
        // Bad options print the usage to stderr and exit with 2, while requested help goes to
        // stdout and exits with 0.
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::UsageText());
        return 0;
    }
    // The first matching mode wins: schemas, then validation, then headless, then the window.
    // Asking for validation and headless together only validates.
    if (!options.writeSchemasDir.empty()) return app::RunWriteSchemas(options.writeSchemasDir);
    if (options.validateContent)
        return app::RunContentValidation(options.contentDir.empty() ? platform::Resources::ContentRoot() : options.contentDir);
    if (options.headless) return app::RunHeadless(options);
    // Reached on the window path alone, ahead of the call that runs the window.
    app::InstallGameOverlayInfo();
    return app::RunWindow(options);
}
