# The browser build, when configured with emscripten (tools/setup.sh web does:
# emcmake cmake -S . -B build-web). The result is a folder of static files:
# index.html and what it loads, served as they are by any web server.
#
# The first download holds the code and the assets the first screens need. The
# asset list's fallback fonts and music (most of the bytes) are left out: the
# page fetches them once the first frame is on screen, and the game takes each
# up as it lands.

enable_language(C)
# The game's own code is built for size: what it does on a frame is little next to
# what the libraries do (rasterizing text and SVG keeps -O3 there), and every
# byte of it is downloaded before the first frame.
string(REPLACE "-O3" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
include(${CMAKE_CURRENT_LIST_DIR}/web_deps.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/assets.cmake)

# The music first (the splash asks for a track at once), the fonts for rarer letters last.
set(web_late_music)
set(web_late_fonts)
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/assets.txt asset_lines REGEX "role +(fallback|music)")
foreach(line IN LISTS asset_lines)
  if(line MATCHES "^sound +[^ ]+ +([^ ]+)")
    list(APPEND web_late_music ${CMAKE_MATCH_1})
  elseif(line MATCHES "^font +[^ ]+ +[0-9]+ +([^ ]+)")
    list(APPEND web_late_fonts ${CMAKE_MATCH_1})
  endif()
endforeach()
# Wide backdrops only fill a window wider than the scene: they come late too.
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/assets.txt wide_lines REGEX " wide +[^ ]+")
set(web_late_wide)
foreach(line IN LISTS wide_lines)
  if(line MATCHES " wide +([^ ]+)")
    list(APPEND web_late_wide ${CMAKE_MATCH_1})
  endif()
endforeach()
set(WEB_LATE_FILES ${web_late_music} ${web_late_fonts} ${web_late_wide})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/assets.txt)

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
add_dependencies(midnight-letters game_assets)

set(WEB_PRELOAD_EXCLUDES)
foreach(file IN LISTS WEB_LATE_FILES)
  get_filename_component(name ${file} NAME)
  list(APPEND WEB_PRELOAD_EXCLUDES "SHELL:--exclude-file *${name}")
endforeach()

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
  ${WEB_PRELOAD_EXCLUDES}
  "SHELL:--preload-file ${ASSET_OUT}@/assets"
  "SHELL:--exclude-file .*.stamp")
set_property(TARGET midnight-letters APPEND PROPERTY LINK_DEPENDS
  ${ASSET_OUT}/.files.stamp ${AUDIO_DEPS} ${CMAKE_SOURCE_DIR}/platform/sdl/web/sdl_needs.js)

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
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/site "-DLATE=${WEB_LATE_FILES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/web_files.cmake
  DEPENDS midnight-letters ${WEB_PAGE_SOURCES} ${ML_WEB_ICON_SVG} ${CMAKE_SOURCE_DIR}/platform/sdl/web/icon-maskable.svg ${ML_SVG_PREVIEW} ${CMAKE_SOURCE_DIR}/cmake/web_files.cmake
          ${ASSET_OUT}/.files.stamp ${AUDIO_DEPS}
  COMMENT "Laying out the web page"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/site/files.js)
include(${CMAKE_CURRENT_LIST_DIR}/web_floor.cmake)
