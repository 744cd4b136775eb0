# The libraries the engine is built on (Debian's archive, installed by scripts/setup). Used by
# this build and, installed beside the exported targets, by every project that finds the
# package: the static libraries carry these as link-only dependencies.
include_guard(GLOBAL)
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/SquadRunWeb.cmake)
  return()
endif()
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(pugixml REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Desktop notifications (over the session bus).
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)

# Bullet and Recast/Detour come without imported targets: give them one each, so the libraries
# that use them name a target rather than a list of paths.
if(NOT TARGET SquadRunDeps::Bullet)
  add_library(SquadRunDeps::Bullet INTERFACE IMPORTED)
  target_include_directories(SquadRunDeps::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(SquadRunDeps::Bullet INTERFACE ${BULLET_LIBRARIES})
endif()
if(NOT TARGET SquadRunDeps::Detour)
  add_library(SquadRunDeps::Detour INTERFACE IMPORTED)
  target_include_directories(SquadRunDeps::Detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(SquadRunDeps::Detour INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
endif()
