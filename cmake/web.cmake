# The browser build, when configured with emscripten (tools/setup.sh web does:
# emcmake cmake -S . -B build-web). The result is a folder of static files:
# index.html and what it loads, served as they are by any web server.
#
# The first download holds the code and the assets the first screens need; the
# rest of the assets (most of the bytes) the page fetches once the first frame
# is on screen, and the game takes each up as it lands.

enable_language(C)
# The game's own code is built for size: what it does on a frame is little next to
# what the libraries do (rasterizing text and SVG keeps -O3 there), and every
# byte of it is downloaded before the first frame.
string(REPLACE "-O3" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
include(${CMAKE_CURRENT_LIST_DIR}/web_deps.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/assets.cmake)

# The first package, which the program waits for, holds what the first screens
# need: the asset list, the settings, the scripts, the splash's and the title's
# pictures and the one font the splash draws. Every other asset is a late file:
# the page fetches it after the first frame, in this order (the title's font and
# the effects first, then the menu, the rest of the art, the music, and the
# fonts for rarer letters last), and whatever the game asks for meanwhile goes
# first. What draws from a file still on its way waits for it, with a bar.
set(WEB_FIRST_ASSETS
  assets.txt settings.ini chapters/*.txt icon/* fonts/Comfortaa-Bold.ttf
  ui/splash.svg ui/splash_loading.svg ui/vantor_*.svg backdrops/bg_splash.svg backdrops/bg_splash_wide.svg
  ui/title.svg backdrops/bg_menu.svg backdrops/bg_menu_wide.svg)
set(WEB_LATE_ORDER
  fonts/EBGaramond12-Italic.otf audio/sfx_*.ogg fonts/Lato-Bold.ttf ui/*.svg portraits/head_*.svg
  backdrops/bg_chapter*.svg portraits/player_*.svg portraits/look_*.svg backdrops/*.svg portraits/*.svg
  audio/bgm_vantor.ogg audio/bgm_menu.ogg audio/*.ogg)
set(WEB_FIRST_DIR ${CMAKE_BINARY_DIR}/web-first/assets)
set(WEB_LATE_LIST ${CMAKE_BINARY_DIR}/web-late.txt)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/web-first.stamp ${WEB_LATE_LIST}
  COMMAND ${CMAKE_COMMAND} -DASSETS=${ASSET_OUT} -DOUT=${WEB_FIRST_DIR} -DLIST=${WEB_LATE_LIST}
          "-DFIRST=${WEB_FIRST_ASSETS}" "-DORDER=${WEB_LATE_ORDER}" -P ${CMAKE_SOURCE_DIR}/cmake/web_assets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-first.stamp
  DEPENDS ${ASSET_OUT}/.files.stamp ${AUDIO_DEPS} ${CMAKE_SOURCE_DIR}/cmake/web_assets.cmake
  COMMENT "Splitting the assets into the first package and the late files"
  VERBATIM)
add_custom_target(web_assets DEPENDS ${CMAKE_BINARY_DIR}/web-first.stamp)
add_dependencies(web_assets game_assets)

file(GLOB WEB_SDL_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp ${CMAKE_SOURCE_DIR}/platform/sdl/web/*.cpp)
add_executable(midnight-letters app/main.cpp app/web_exports.cpp ${WEB_SDL_SOURCES})
target_link_libraries(midnight-letters PRIVATE ml_driver ml_web_sdl)
set_target_properties(midnight-letters PROPERTIES SUFFIX ".js")
# A page without special server headers has no threads: images are rasterized between frames.
target_compile_definitions(midnight-letters PRIVATE ML_RASTER_THREAD=0)
# emscripten's link step runs JavaScript tools that need Debian's modules, whichever node is first on PATH.
if(EXISTS /usr/share/nodejs)
  set_target_properties(midnight-letters PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
add_dependencies(midnight-letters web_assets)

target_link_options(midnight-letters PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=1MB
  # No -sASYNCIFY: nothing waits inside a tick (the prompt's answer and the
  # save's outcome come at a later one), so the wasm is smaller and every call is direct.
  -sFORCE_FILESYSTEM=1
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/sdl/web/sdl_needs.js"
  -sEXPORTED_FUNCTIONS=_main,_ml_web_state,_ml_web_where,_ml_web_access,_ml_web_wake
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall,addRunDependency,removeRunDependency
  -sMINIFY_HTML=0
  "SHELL:--preload-file ${WEB_FIRST_DIR}@/assets")
set_property(TARGET midnight-letters APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_BINARY_DIR}/web-first.stamp ${CMAKE_SOURCE_DIR}/platform/sdl/web/sdl_needs.js)
include(${CMAKE_CURRENT_LIST_DIR}/web_split.cmake)

# The page, its manifest and icons, and files.js: every file of the site and a
# version that changes with any of them, for the offline cache.
set(WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/sdl/web)
set(WEB_PAGE_FILES index.html page.js access.js save_store.js page.css sw.js manifest.webmanifest)
set(WEB_PAGE_COPY)
foreach(f IN LISTS WEB_PAGE_FILES)
  list(APPEND WEB_PAGE_COPY COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_DIR}/${f} ${CMAKE_BINARY_DIR}/${f})
endforeach()
list(TRANSFORM WEB_PAGE_FILES PREPEND ${WEB_PAGE_DIR}/ OUTPUT_VARIABLE WEB_PAGE_SOURCES)

set(ML_WEB_ICON_SVG ${CMAKE_SOURCE_DIR}/platform/sdl/web/icon.svg CACHE FILEPATH "The home-screen icon")
set(ML_SVG_PREVIEW "" CACHE FILEPATH "A desktop build's svg_preview, to draw the icon's PNG sizes")
set(WEB_ICON_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy ${ML_WEB_ICON_SVG} ${CMAKE_BINARY_DIR}/icon.svg)
if(ML_SVG_PREVIEW)
  list(APPEND WEB_ICON_COMMANDS
    COMMAND ${ML_SVG_PREVIEW} --icon 180 ${CMAKE_BINARY_DIR}/icon-180.png ${ML_WEB_ICON_SVG}
    COMMAND ${ML_SVG_PREVIEW} --icon 192 ${CMAKE_BINARY_DIR}/icon-192.png ${ML_WEB_ICON_SVG}
    COMMAND ${ML_SVG_PREVIEW} --icon 512 ${CMAKE_BINARY_DIR}/icon-512.png ${ML_WEB_ICON_SVG}
    COMMAND ${ML_SVG_PREVIEW} --icon 512 ${CMAKE_BINARY_DIR}/icon-maskable-512.png
            ${CMAKE_SOURCE_DIR}/platform/sdl/web/icon-maskable.svg)
endif()

# The site alone, to publish, is build-web/site/ (and build-web/midnight-letters-web.zip).
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site/files.js
  ${WEB_PAGE_COPY}
  ${WEB_ICON_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/site -DLATE_LIST=${WEB_LATE_LIST}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_files.cmake
  DEPENDS midnight-letters ${WEB_PAGE_SOURCES} ${ML_WEB_ICON_SVG} ${CMAKE_SOURCE_DIR}/platform/sdl/web/icon-maskable.svg ${ML_SVG_PREVIEW} ${CMAKE_SOURCE_DIR}/cmake/web_files.cmake
          ${CMAKE_BINARY_DIR}/web-first.stamp ${WEB_LATE_LIST}
  COMMENT "Laying out the web page"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/site/files.js)
include(${CMAKE_CURRENT_LIST_DIR}/web_floor.cmake)
