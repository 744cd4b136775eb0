# The web build (Emscripten, configured by scripts/web): the same libraries as the native build,
# built for WebAssembly from their Debian sources into SQUAD_WEB_DEPS (build/web/deps/prefix),
# given the target names the native build finds. Included by SquadRunDependencies.cmake.
include_guard(GLOBAL)
set(SQUAD_WEB_DEPS "" CACHE PATH "Libraries built for the web (scripts/web)")
if(NOT IS_DIRECTORY "${SQUAD_WEB_DEPS}/lib")
  message(FATAL_ERROR "SQUAD_WEB_DEPS (\"${SQUAD_WEB_DEPS}\") holds no libraries: build them with scripts/web")
endif()
set(web_include ${SQUAD_WEB_DEPS}/include)
set(web_lib ${SQUAD_WEB_DEPS}/lib)

# Exceptions carry the framework's errors: on in every file and in the link. The C++ library of
# this Emscripten (libc++ 13) has coroutines and polymorphic allocators only under experimental
# names and lacks bit_cast and floating-point charconv: platform/web/compat/ gives the standard
# headers' names.
add_compile_options(-fexceptions)
# After the warning set (-Wall would turn them on again): the experimental coroutine names are
# the point of the compat header; clang's typeid warning flags reflection code that GCC (the
# native build) takes as it is meant.
list(APPEND SQUAD_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/compat)

# Files of a native platform service that platform/web/ replaces.
set(SQUAD_NATIVE_ONLY_SOURCES
  platform/app/SpawnLauncher.cpp
  platform/files/PersistentStorage.cpp
  platform/haptics/RumbleHapticsBackend.cpp
  platform/notify/DesktopNotifications.cpp)

find_package(Threads REQUIRED)

function(squad_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "INCLUDES;LIBS")
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} SYSTEM INTERFACE ${L_INCLUDES})
    foreach(lib IN LISTS L_LIBS)
      if(NOT EXISTS ${web_lib}/lib${lib}.a)
        message(FATAL_ERROR "${web_lib}/lib${lib}.a is missing: build the web libraries with scripts/web")
      endif()
      target_link_libraries(${target} INTERFACE ${web_lib}/lib${lib}.a)
    endforeach()
  endif()
endfunction()

squad_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS sqlite3)
squad_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
squad_web_library(pugixml::pugixml INCLUDES ${web_include} LIBS pugixml)
squad_web_library(SquadRunDeps::Bullet INCLUDES ${web_include}/bullet LIBS BulletDynamics BulletCollision LinearMath)
squad_web_library(SquadRunDeps::Detour INCLUDES ${web_include}/recastnavigation LIBS DetourCrowd Detour Recast)
squad_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS SDL2)
squad_web_library(PkgConfig::SDL2_MIXER INCLUDES ${web_include}/SDL2 LIBS SDL2_mixer)
squad_web_library(PkgConfig::LIBNOTIFY)
squad_web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS imgui)
squad_web_library(PkgConfig::STB INCLUDES ${web_include}/stb LIBS stb)
squad_web_library(OpenGL::GL)

# The game as a page: squad-run.html with its .js, .wasm and the content packed into .data
# (mounted at /content, where the engine finds it beside the program). The page (web/shell.html)
# makes the canvas fill the window; web/pre.js mounts the persistent data folder on IndexedDB,
# resumes audio after the first touch and passes the page's query as arguments.
function(squad_web_program target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    # This Emscripten's page minifier fails to start (a list where a path belongs): no minifying.
    -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
    -lidbfs.js
    # Page helpers SDL2's browser audio calls (named in a file: their names start with '$').
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/page-functions.json"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/.schemas"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/.vscode")
  # The UI's fonts, at the paths the native game reads them from (fonts-dejavu-core).
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    set(path /usr/share/fonts/truetype/dejavu/${font})
    if(EXISTS ${path})
      target_link_options(${target} PRIVATE "SHELL:--preload-file ${path}@${path}")
    endif()
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/page-functions.json)
endfunction()
