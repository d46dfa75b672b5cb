# The bare SDL2 page the browser's figures are measured against (bench/README.md):
# ../shared/bench/web/floor_web.cpp built with the same libraries and the game's
# own memory, stack and file-system link options, into FLOOR_DIR. Configured with
# -DML_WEB_FLOOR=path/to/floor_web.cpp (tools/setup.sh bench-web); not part of `all`.
set(ML_WEB_FLOOR "" CACHE FILEPATH "The bench folder's floor_web.cpp, to build the target web_floor")
if(NOT ML_WEB_FLOOR)
  return()
endif()
set(FLOOR_DIR ${CMAKE_BINARY_DIR}/floor)
add_executable(web_floor EXCLUDE_FROM_ALL ${ML_WEB_FLOOR})
target_link_libraries(web_floor PRIVATE ml_web_sdl)
set_target_properties(web_floor PROPERTIES SUFFIX ".js" OUTPUT_NAME floor RUNTIME_OUTPUT_DIRECTORY ${FLOOR_DIR})
if(EXISTS /usr/share/nodejs)
  set_target_properties(web_floor PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
# The game's -s options, less the names it exports: whatever the game's link pays, the floor pays.
get_target_property(_game_link midnight-letters LINK_OPTIONS)
set(_floor_link)
foreach(opt IN LISTS _game_link)
  if(opt MATCHES "^-s" AND NOT opt MATCHES "^-sEXPORTED_")
    list(APPEND _floor_link ${opt})
  endif()
endforeach()
target_link_options(web_floor PRIVATE ${_floor_link}
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/DejaVuSans.ttf")
add_custom_command(TARGET web_floor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web_floor.html ${FLOOR_DIR}/index.html
  VERBATIM)
