# Installs the game the way Linux games are laid out, and packages it for
# Debian with CPack (cpack -G DEB in the build folder):
#   bin/midnight-letters                  the program
#   share/midnight-letters/               its assets (fonts linked from Debian's font packages)
#   share/applications/, share/metainfo/  the desktop entry and the AppStream metadata
#   share/icons/hicolor/                  the icon, drawn from its SVG at the usual sizes
#   share/man/man6/, share/doc/midnight-letters/  the manual page, copyright and changelog

include(GNUInstallDirs)

# ML_VERSION is set in CMakeLists.txt: the program writes it into its recordings.
set(ML_RELEASE_DATE 2026-12-23)
set(ML_APP_ID com.example.vantor.midnight_letters)
set(ML_HOMEPAGE https://store.example.com/apps/midnight-letters)
set(ML_SCREENSHOT_URL https://vantor.example.com/midnight-letters/screenshots
    CACHE STRING "Where the README's screenshots (docs/screenshots) are published, for the AppStream metadata")
set(ML_DATA_DIR ${CMAKE_INSTALL_DATADIR}/midnight-letters)
set(ML_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/midnight-letters)
set(ML_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sprites/icon/midnight-letters.svg)
set(ML_DIST ${CMAKE_BINARY_DIR}/dist)

# The program looks for its assets relative to its own folder, so an installed
# tree runs from wherever it is put.
file(RELATIVE_PATH ml_data_from_bin /${CMAKE_INSTALL_BINDIR} /${ML_DATA_DIR})
target_compile_definitions(midnight-letters PRIVATE ML_DATA_FROM_BIN="${ml_data_from_bin}")
# Relocations read-only and bound at start, as Debian links its programs.
target_link_options(midnight-letters PRIVATE -Wl,-z,relro -Wl,-z,now)

configure_file(${CMAKE_SOURCE_DIR}/dist/linux/midnight-letters.desktop.in ${ML_DIST}/midnight-letters.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/midnight-letters.metainfo.xml.in ${ML_DIST}/midnight-letters.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/copyright ${ML_DIST}/copyright @ONLY)
# Compressed without a name or time stamp, so the package is the same each build.
foreach(f midnight-letters.6 changelog)
  configure_file(${CMAKE_SOURCE_DIR}/dist/linux/${f} ${ML_DIST}/${f} @ONLY)
  execute_process(COMMAND gzip -9 -n -c ${ML_DIST}/${f} OUTPUT_FILE ${ML_DIST}/${f}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The icon at the sizes desktops ask for, drawn by the same SVG loader as the game.
add_executable(icon_png tools/icon_png.cpp)
target_link_libraries(icon_png PRIVATE PkgConfig::SDL2)
set(ML_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ml_icon_pngs)
foreach(size IN LISTS ML_ICON_SIZES)
  set(dir ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps)
  add_custom_command(
    OUTPUT ${dir}/${ML_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND icon_png ${dir}/${ML_APP_ID}.png ${size} ${ML_ICON_SVG}
    DEPENDS icon_png ${ML_ICON_SVG}
    VERBATIM)
  list(APPEND ml_icon_pngs ${dir}/${ML_APP_ID}.png)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${ml_icon_pngs})

install(TARGETS midnight-letters RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ASSET_OUT}/ DESTINATION ${ML_DATA_DIR}
  PATTERN ".*stamp" EXCLUDE
  PATTERN "fonts" EXCLUDE)
# The fonts are Debian's: linked, not copied, so the package depends on the font
# packages and carries no second copy. Relative links when installed into /usr.
foreach(f IN LISTS FONT_FILES)
  get_filename_component(name ${f} NAME)
  install(CODE "
    set(dir \"\${CMAKE_INSTALL_PREFIX}/${ML_DATA_DIR}/fonts\")
    set(target \"${f}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      file(RELATIVE_PATH target \"/usr/${ML_DATA_DIR}/fonts\" \"${f}\")
    endif()
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${dir}\")
    message(STATUS \"Linking: \$ENV{DESTDIR}\${dir}/${name} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${dir}/${name}\" SYMBOLIC)
  ")
endforeach()
install(FILES ${ML_DIST}/midnight-letters.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${ML_APP_ID}.desktop)
install(FILES ${ML_DIST}/midnight-letters.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME ${ML_APP_ID}.metainfo.xml)
install(FILES ${ML_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ML_APP_ID}.svg)
foreach(size IN LISTS ML_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${ML_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ML_DIST}/midnight-letters.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ML_DIST}/copyright ${ML_DIST}/changelog.gz DESTINATION ${ML_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME midnight-letters)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME midnight-letters)
set(CPACK_PACKAGE_VERSION ${ML_VERSION})
set(CPACK_PACKAGE_VENDOR Vantor)
set(CPACK_PACKAGE_CONTACT "Vantor <games@vantor.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story game told in letters written at midnight")
set(CPACK_PACKAGE_DESCRIPTION "It is the first year at university in the port city of Harbourview, and
every night at midnight you write a letter to one person in your life. You
read the story one line per tap, with each speaker's portrait and name; at a
few points you choose how to answer, and what you choose changes the reply
and how the people around you feel about you.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ML_HOMEPAGE})
# The SDL libraries come from the program's own links, but SDL_mixer (loaded with the first
# sound, not linked) is named; the fonts from the links above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-mixer-2.0-0 (>= 2.6), fonts-lato, fonts-comfortaa, fonts-ebgaramond, fonts-droid-fallback, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

add_test(NAME install_tree COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_tree_test.sh ${CMAKE_BINARY_DIR} ${ML_APP_ID})
add_test(NAME deb_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/deb_package_test.sh ${CMAKE_BINARY_DIR} ${ML_APP_ID})
set_tests_properties(deb_package PROPERTIES SKIP_RETURN_CODE 77)
