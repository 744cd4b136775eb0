# Libraries from Debian's archive (installed by scripts/setup).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(OpenGL REQUIRED)
find_package(pugixml REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)

function(squad_link_platform target)
  target_include_directories(${target} SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
  target_link_libraries(${target} PUBLIC
    Threads::Threads SQLite::SQLite3 nlohmann_json::nlohmann_json
    ${BULLET_LIBRARIES} ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB}
    SDL2::SDL2 PkgConfig::SDL2_MIXER PkgConfig::IMGUI OpenGL::GL pugixml::pugixml)
endfunction()

# Header-only boost (signals2 is a baseline in bench/events_bench.cpp).
find_package(Boost 1.74 CONFIG REQUIRED COMPONENTS headers)
