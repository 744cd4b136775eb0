// Test helper: saves through the file backend in a loop, for the save-file kill test.
//   save_file_writer ROOT FIRST_STEP [STEPS]
// ROOT holds content/ (with Configs/SaveConfig.json) and app/ (the application data folder).
// Step n writes SaveSlotValue(n, k) to every slot k and then prints "ack <n>". Without STEPS it
// runs until it is killed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "helpers/SaveFileWriteScript.h"
#include "persistence/FileSaveService.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSettings.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::filesystem::path root = argv[1];
    platform::EngineSettings settings;
    settings.contentRoot = (root / "content").string();
    settings.applicationDataPath = root / "app";
    settings.persistentDataPath = root / "persistent";
    platform::Engine engine(settings);
    persistence::FileSaveService service;
    const long first = std::atol(argv[2]);
    const long steps = argc > 3 ? std::atol(argv[3]) : -1;
    for (long step = first; steps < 0 || step < first + steps; ++step) {
        for (int slot = 0; slot < squad_test::kSaveSlots; ++slot)
            service.Save<std::string>(service.GetFullPath(squad_test::SaveSlotName(slot)), squad_test::SaveSlotValue(step, slot));
        std::printf("ack %ld\n", step);
        std::fflush(stdout);
    }
}
