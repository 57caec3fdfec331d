# The libraries of the browser build, built by scripts/web-libs into DRESSUP_WEB_PREFIX, under the
# names the native build finds them by. Linked by path: a -l name would pull in emscripten's ports.
if(NOT DRESSUP_WEB_PREFIX OR NOT EXISTS "${DRESSUP_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "DRESSUP_WEB_PREFIX must name the libraries scripts/web-libs built")
endif()
option(DRESSUP_WEB_THREADS "Build the thread-capable variant (-pthread)" OFF)
set(_web_lib "${DRESSUP_WEB_PREFIX}/lib")

# Guards catch exceptions, which emscripten turns off unless asked.
add_compile_options(-fexceptions -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
if(DRESSUP_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${DRESSUP_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${_web_lib}/libSDL2_ttf.a" "${_web_lib}/libfreetype.a"
                                                 "${_web_lib}/libSDL2_mixer.a" "${_web_lib}/libSDL2.a")
add_library(PkgConfig::PNG INTERFACE IMPORTED)
target_include_directories(PkgConfig::PNG INTERFACE "${DRESSUP_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::PNG INTERFACE "${_web_lib}/libpng.a" "${_web_lib}/libz.a")
add_library(pugixml::pugixml INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml INTERFACE "${DRESSUP_WEB_PREFIX}/include")
target_link_libraries(pugixml::pugixml INTERFACE "${_web_lib}/libpugixml.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${DRESSUP_WEB_PREFIX}/include")
add_library(Threads::Threads INTERFACE IMPORTED)
