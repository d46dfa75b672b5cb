# Fuzz targets for every reader of outside input. The ordinary tests run each
# target over the inputs kept in tests/fuzz/regressions; in the sanitized build
# (ML_SANITIZE) each is also a libFuzzer program, fuzz_NAME, that
# tools/sanitize.sh runs for a little while from the real files.
set(ML_FUZZ_TARGETS ini chapter assets driver ogg svg)

add_library(ml_fuzz_targets STATIC ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_targets.cpp)
target_link_libraries(ml_fuzz_targets PUBLIC ml_driver)
target_compile_definitions(ml_fuzz_targets PRIVATE ML_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")
target_link_libraries(ml_tests PRIVATE ml_fuzz_targets)

if(ML_SANITIZE)
  foreach(t IN LISTS ML_FUZZ_TARGETS)
    add_executable(fuzz_${t} ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_main.cpp)
    target_compile_definitions(fuzz_${t} PRIVATE ML_FUZZ_TARGET="${t}")
    target_link_libraries(fuzz_${t} PRIVATE ml_fuzz_targets)
    target_link_options(fuzz_${t} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_${t} game_assets)
  endforeach()
endif()

# The sanitized program keeps the graphics driver loaded until its leak check (cmake/sanitize.cmake).
ml_sanitize_program(midnight-letters)
