# The browser program in two parts (tools/web/split_code.mjs): the functions the
# first screens run, listed in platform/sdl/web/first_code.txt, in
# midnight-letters.wasm, which the page waits for; the rest in
# midnight-letters.later.wasm, which it fetches once the first frame is up. The
# list is measured with tools/web/first_code.mjs. Without binaryen's wasm-split
# (or with -DML_WEB_SPLIT=OFF) the program stays whole.
option(ML_WEB_SPLIT "Split the browser program into what the first screens run and the rest" ON)
find_program(ML_WASM_SPLIT wasm-split)
find_program(ML_NODE NAMES node nodejs)
set(ML_WEB_FIRST_CODE ${CMAKE_SOURCE_DIR}/platform/sdl/web/first_code.txt)
set(WEB_LATER_CODE ${CMAKE_BINARY_DIR}/midnight-letters.later.wasm)
if(ML_WEB_SPLIT AND ML_WASM_SPLIT AND ML_NODE AND EXISTS ${ML_WEB_FIRST_CODE})
  target_link_options(midnight-letters PRIVATE --emit-symbol-map)
  add_custom_command(TARGET midnight-letters POST_BUILD
    COMMAND ${ML_NODE} ${CMAKE_SOURCE_DIR}/tools/web/split_code.mjs ${ML_WASM_SPLIT}
            ${CMAKE_BINARY_DIR}/midnight-letters.wasm ${CMAKE_BINARY_DIR}/midnight-letters.js.symbols
            ${ML_WEB_FIRST_CODE} ${WEB_LATER_CODE}
    VERBATIM)
  set_property(TARGET midnight-letters APPEND PROPERTY LINK_DEPENDS
    ${ML_WEB_FIRST_CODE} ${CMAKE_SOURCE_DIR}/tools/web/split_code.mjs)
else()
  message(STATUS "The browser program stays whole (ML_WEB_SPLIT, wasm-split, node or ${ML_WEB_FIRST_CODE} missing)")
  file(REMOVE ${WEB_LATER_CODE})
endif()
