# The sanitized build (tools/sanitize.sh makes it in build-sanitize):
#   CC=clang CXX=clang++ cmake -S . -B build-sanitize -DML_SANITIZE=ON
# Everything is built with AddressSanitizer and UndefinedBehaviorSanitizer,
# stopping at the first report, and with libFuzzer's coverage counters so that
# the fuzz targets (cmake/fuzz.cmake) can steer by them. Included before any target.
option(ML_SANITIZE "Build everything with ASan and UBSan, and the fuzz targets (clang)" OFF)
if(ML_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ML_SANITIZE needs clang: CC=clang CXX=clang++")
  endif()
  set(ML_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${ML_SANITIZE_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${ML_SANITIZE_FLAGS})
endif()

# Called once the program's target exists.
function(ml_sanitize_program target)
  if(ML_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/sanitize/keep_libraries_loaded.cpp)
  endif()
endfunction()
