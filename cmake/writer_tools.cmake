# The writer's tools in the real window: F5 reads the chapter scripts again.
add_test(NAME live_reload_smoke
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/platform/live_reload_smoke.sh $<TARGET_FILE:midnight-letters> ${CMAKE_BINARY_DIR}/assets)
# A recording of the real loop, driven through X by xdotool under Xvfb.
add_test(NAME record_live_smoke
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/platform/record_live_smoke.sh $<TARGET_FILE:midnight-letters> ${CMAKE_BINARY_DIR}/assets)
