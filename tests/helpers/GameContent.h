#pragma once
// The game's content folder for tests that copy or load it: SQUAD_CONTENT_DIR, which CTest sets,
// or else the folder the engine finds by itself (the one beside the test program).
#include <cstdlib>
#include <string>

#include "platform/resources/ContentLocation.h"

namespace squad_test {

inline std::string GameContentDir() {
    if (const char* dir = std::getenv("SQUAD_CONTENT_DIR"); dir && *dir) return dir;
    return platform::FindContentRoot();
}

}  // namespace squad_test
