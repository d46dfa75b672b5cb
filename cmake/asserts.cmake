# Asserts guard the game's invariants. The build the tests run in keeps them
# on even in an optimised configuration (which would define NDEBUG); a release
# package may turn them off with -DML_ASSERTS=OFF.
option(ML_ASSERTS "keep assert() on in every configuration" ON)
if(ML_ASSERTS)
  add_compile_options(-UNDEBUG)
endif()
