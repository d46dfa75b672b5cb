# Lays out the built game's asset folder (build/assets): the manifest and
# settings, the SVG sprites, the chapter scripts, fonts copied from Debian's
# packages with their licences, and the audio rendered from its sources.

set(ASSET_OUT ${CMAKE_BINARY_DIR}/assets)

file(GLOB_RECURSE SPRITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
file(GLOB CHAPTER_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/chapters/*.txt)

set(FONT_FILES
  /usr/share/fonts/truetype/lato/Lato-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
set(FONT_LICENCES
  /usr/share/doc/fonts-lato/copyright
  /usr/share/doc/fonts-comfortaa/copyright
  /usr/share/doc/fonts-ebgaramond/copyright
  /usr/share/doc/fonts-droid-fallback/copyright
  /usr/share/doc/fonts-noto-color-emoji/copyright)
foreach(f IN LISTS FONT_FILES FONT_LICENCES)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: install fonts-lato, fonts-comfortaa, fonts-ebgaramond, fonts-droid-fallback and fonts-noto-color-emoji (tools/setup.sh does)")
  endif()
endforeach()

# Only the SVG files: the generator scripts beside them stay in the sources.
set(SPRITE_COPY)
foreach(f IN LISTS SPRITE_FILES)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/sprites ${f})
  list(APPEND SPRITE_COPY COMMAND ${CMAKE_COMMAND} -E copy ${f} ${ASSET_OUT}/${rel})
endforeach()

add_custom_command(
  OUTPUT ${ASSET_OUT}/.files.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ASSET_OUT}/portraits ${ASSET_OUT}/ui ${ASSET_OUT}/backdrops ${ASSET_OUT}/chapters
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_OUT}/chapters ${ASSET_OUT}/fonts ${ASSET_OUT}/portraits ${ASSET_OUT}/ui ${ASSET_OUT}/backdrops
  ${SPRITE_COPY}
  COMMAND ${CMAKE_COMMAND} -E copy ${CHAPTER_FILES} ${ASSET_OUT}/chapters/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/assets.txt ${CMAKE_SOURCE_DIR}/assets/settings.ini ${ASSET_OUT}/
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_FILES} ${ASSET_OUT}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-lato/copyright ${ASSET_OUT}/fonts/LICENSE-Lato.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-comfortaa/copyright ${ASSET_OUT}/fonts/LICENSE-Comfortaa.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-ebgaramond/copyright ${ASSET_OUT}/fonts/LICENSE-EBGaramond.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-droid-fallback/copyright ${ASSET_OUT}/fonts/LICENSE-DroidSansFallback.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-noto-color-emoji/copyright ${ASSET_OUT}/fonts/LICENSE-NotoColorEmoji.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${ASSET_OUT}/.files.stamp
  DEPENDS ${SPRITE_FILES} ${CHAPTER_FILES} ${CMAKE_SOURCE_DIR}/assets/assets.txt ${CMAKE_SOURCE_DIR}/assets/settings.ini
  COMMENT "Laying out build/assets"
  VERBATIM)

set(AUDIO_DEPS)
if(EXISTS ${CMAKE_SOURCE_DIR}/assets/audio/build.sh)
  file(GLOB AUDIO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/*)
  add_custom_command(
    OUTPUT ${ASSET_OUT}/audio/.audio.stamp
    COMMAND bash ${CMAKE_SOURCE_DIR}/assets/audio/build.sh ${ASSET_OUT}/audio
    COMMAND ${CMAKE_COMMAND} -E touch ${ASSET_OUT}/audio/.audio.stamp
    DEPENDS ${AUDIO_SOURCES}
    COMMENT "Rendering music and sound effects"
    VERBATIM)
  list(APPEND AUDIO_DEPS ${ASSET_OUT}/audio/.audio.stamp)
endif()

add_custom_target(game_assets ALL DEPENDS ${ASSET_OUT}/.files.stamp ${AUDIO_DEPS})
