# SDL2, freetype, SDL2_ttf, SDL2_image and SDL2_mixer built from source for the
# browser: emscripten's own ports need a download at build time, so each library
# is an ExternalProject pinned to an upstream commit, installed static into one
# prefix. With -DML_WEB_DEPS_DIR=DIR (a folder holding SDL2.tar.gz and the rest
# at those same commits) nothing is fetched; tools/setup.sh passes
# ../shared/web-deps when it is there.

include(ExternalProject)

set(ML_WEB_DEPS_DIR "" CACHE PATH "Folder of source tarballs of the web libraries (empty: clone upstream)")

# The installed prefix is kept in a cache folder keyed by this file (the pinned
# commits and options) and the emscripten version, so that a fresh build tree,
# a second work tree or the next test run links against it instead of building
# the five libraries again (about five minutes).
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_web_cache_root $ENV{XDG_CACHE_HOME})
else()
  set(_web_cache_root $ENV{HOME}/.cache)
endif()
set(ML_WEB_DEPS_CACHE ${_web_cache_root}/midnight-letters/web-deps CACHE PATH
  "Where built web libraries are kept between build trees (empty: never)")
execute_process(COMMAND ${CMAKE_C_COMPILER} --version OUTPUT_VARIABLE _web_cc_version ERROR_QUIET)
file(SHA256 ${CMAKE_CURRENT_LIST_FILE} _web_deps_file_hash)
string(SHA256 _web_deps_key "${_web_deps_file_hash}${_web_cc_version}")
string(SUBSTRING ${_web_deps_key} 0 16 _web_deps_key)
set(_web_cached_prefix "")
if(ML_WEB_DEPS_CACHE)
  set(_web_cached_prefix ${ML_WEB_DEPS_CACHE}/${_web_deps_key})
endif()
if(_web_cached_prefix AND EXISTS ${_web_cached_prefix}/.complete)
  message(STATUS "Web libraries: the cached build in ${_web_cached_prefix}")
  set(WEB_PREFIX ${_web_cached_prefix})
  set(_web_use_cache ON)
else()
  set(WEB_PREFIX ${CMAKE_BINARY_DIR}/web-deps)
  set(_web_use_cache OFF)
endif()

set(_web_common_args
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX=${WEB_PREFIX}
  -DCMAKE_PREFIX_PATH=${WEB_PREFIX}
  -DCMAKE_FIND_ROOT_PATH=${WEB_PREFIX}
  -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)

# name, upstream repository, commit, tarball folder name, options, depends,
# a patch step (PATCH PATCH_COMMAND ...)
function(ml_web_dep name repo commit folder)
  cmake_parse_arguments(D "" "" "OPTIONS;DEPENDS;PATCH" ${ARGN})
  if(_web_use_cache)
    add_custom_target(web_${name})
    return()
  endif()
  if(ML_WEB_DEPS_DIR)
    set(tarball ${ML_WEB_DEPS_DIR}/${folder}.tar.gz)
    if(NOT EXISTS ${tarball})
      message(FATAL_ERROR "${tarball} is missing (ML_WEB_DEPS_DIR=${ML_WEB_DEPS_DIR})")
    endif()
    set(source URL ${tarball})
  else()
    set(source GIT_REPOSITORY ${repo} GIT_TAG ${commit} GIT_SHALLOW OFF GIT_PROGRESS OFF)
  endif()
  set(dep_targets)
  foreach(d IN LISTS D_DEPENDS)
    list(APPEND dep_targets web_${d})
  endforeach()
  ExternalProject_Add(web_${name}
    ${source}
    PREFIX ${CMAKE_BINARY_DIR}/web-deps-build/${name}
    ${D_PATCH}
    CMAKE_ARGS ${_web_common_args} ${D_OPTIONS}
    DEPENDS ${dep_targets}
    UPDATE_DISCONNECTED ON
    LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
endfunction()

# Each library keeps only what the game reads: its fonts are TrueType and CFF
# outlines, its images PNG and SVG, its sounds Ogg Vorbis; no joystick, haptics,
# sensors or power status. The code nobody calls is code every visit downloads.
# The glue libraries are built for size; the ones that rasterize and decode on a
# tap or every audio buffer keep -O3.
ml_web_dep(sdl2 https://github.com/libsdl-org/SDL.git
  ac13ca9ab691e13e8eebe9684740ddcb0d716203 SDL2
  OPTIONS -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_BUILD_TYPE=MinSizeRel
          -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
          -DSDL_POWER=OFF -DSDL_LOCALE=OFF)

# FreeType's module list, in place of the one that registers every driver.
set(_web_ftmodule ${CMAKE_BINARY_DIR}/web-deps-build/ftmodule.h)
file(WRITE ${_web_ftmodule} "\
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
")
ml_web_dep(freetype https://github.com/freetype/freetype.git
  e8ebfe988b5f57bfb9a3ecb13c70d9791bce9ecf freetype
  PATCH PATCH_COMMAND ${CMAKE_COMMAND} -E copy ${_web_ftmodule} <SOURCE_DIR>/include/freetype/config/ftmodule.h
  OPTIONS -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
          -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
ml_web_dep(sdl2_ttf https://github.com/libsdl-org/SDL_ttf.git
  89d1692fd8fe91a679bb943d377bfbd709b52c23 SDL_ttf
  OPTIONS -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DCMAKE_BUILD_TYPE=MinSizeRel
  DEPENDS sdl2 freetype)
ml_web_dep(sdl2_image https://github.com/libsdl-org/SDL_image.git
  d3c6d5963dbe438bcae0e2b6f3d7cfea23d02829 SDL_image
  OPTIONS -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF
          -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF
          -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF
          -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF
          -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
          -DSDL2IMAGE_PNG_SAVE=OFF
  DEPENDS sdl2)
ml_web_dep(sdl2_mixer https://github.com/libsdl-org/SDL_mixer.git
  6103316427a8479e5027e41ab9948bebfc1c3c19 SDL_mixer
  OPTIONS -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF
          -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF
          -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF
          -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_CMD=OFF
  DEPENDS sdl2)

# The installed libraries as one link target. Paths are known before they are
# built; the include folder must exist at generate time.
file(MAKE_DIRECTORY ${WEB_PREFIX}/include/SDL2)
add_library(ml_web_sdl INTERFACE)
target_include_directories(ml_web_sdl INTERFACE ${WEB_PREFIX}/include/SDL2 ${WEB_PREFIX}/include)
target_link_libraries(ml_web_sdl INTERFACE
  ${WEB_PREFIX}/lib/libSDL2_ttf.a
  ${WEB_PREFIX}/lib/libSDL2_image.a
  ${WEB_PREFIX}/lib/libSDL2_mixer.a
  ${WEB_PREFIX}/lib/libfreetype.a
  ${WEB_PREFIX}/lib/libSDL2.a)
add_custom_target(web_deps DEPENDS web_sdl2 web_freetype web_sdl2_ttf web_sdl2_image web_sdl2_mixer)
if(NOT _web_use_cache AND _web_cached_prefix)
  # Copied under a temporary name and renamed, so that two trees building at
  # once never leave a half-copied prefix marked whole.
  add_custom_command(TARGET web_deps POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFROM=${WEB_PREFIX} -DTO=${_web_cached_prefix}
            -P ${CMAKE_CURRENT_LIST_DIR}/web_deps_cache.cmake
    VERBATIM)
endif()
add_dependencies(ml_web_sdl web_deps)
