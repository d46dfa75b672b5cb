# Lays out the site in OUT from the build folder SITE: the page, the program,
# its data and the late files, each compressible one also as .br and .gz beside
# it; files.js with every file's hash and size; and SITE/midnight-letters-web.zip
# of the site (index.html at its root, as game portals take it). Run by the
# build after each link: cmake -DSITE=DIR -DOUT=DIR -DLATE_LIST=FILE -P web_files.cmake

set(page index.html page.js access.js save_store.js page.css sw.js manifest.webmanifest icon.svg)
# What the first frame needs, in the order the page starts them.
set(first midnight-letters.js midnight-letters.data midnight-letters.wasm)
# index.html asks for each of them before its scripts run: a file missing
# there would come a round trip later than the rest.
file(READ ${SITE}/index.html index_html)
foreach(f IN LISTS first)
  string(FIND "${index_html}" "<link rel=\"preload\" href=\"${f}\" as=\"fetch\" crossorigin>" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "web page: index.html does not preload ${f} (<link rel=\"preload\" href=\"${f}\" as=\"fetch\" crossorigin>)")
  endif()
endforeach()
# The program's later part (cmake/web_split.cmake), when it was split: fetched first after the first frame.
set(later_code)
if(EXISTS ${SITE}/midnight-letters.later.wasm)
  set(later_code midnight-letters.later.wasm)
endif()
foreach(icon icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
  if(EXISTS ${SITE}/${icon})
    list(APPEND page ${icon})
  endif()
endforeach()

# The late files, in the order the page fetches them (cmake/web_assets.cmake wrote the list).
file(STRINGS ${LATE_LIST} late)
list(TRANSFORM late PREPEND assets/)

# A file's whole SHA-256 as a fetch's `integrity` takes it ("sha256-" and base64):
# the browser then checks the body itself, and nothing of it is held by script.
function(integrity_of file out)
  file(SHA256 ${file} hex)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  # 32 bytes are ten groups of three and two more; a zero byte fills the last group.
  string(APPEND hex "00")
  set(b64 "")
  foreach(i RANGE 0 10)
    math(EXPR at "${i} * 6")
    string(SUBSTRING ${hex} ${at} 6 group)
    math(EXPR v "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR c "(${v} >> ${shift}) & 63")
      string(SUBSTRING ${alphabet} ${c} 1 ch)
      string(APPEND b64 ${ch})
    endforeach()
  endforeach()
  string(SUBSTRING ${b64} 0 43 b64)
  set(${out} "sha256-${b64}=" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${OUT})
set(kept files.js integrity.js)
set(digest "")
set(hashes "")
set(sizes "")
set(integrities "")
foreach(f IN LISTS page first later_code late)
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "web page: ${SITE}/${f} is missing")
  endif()
  get_filename_component(dir ${OUT}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SITE}/${f} ${OUT}/${f} ONLY_IF_DIFFERENT)
  list(APPEND kept ${f})
  file(SHA256 ${OUT}/${f} h)
  string(SUBSTRING ${h} 0 16 h)
  file(SIZE ${OUT}/${f} size)
  string(APPEND digest "${f} ${h}\n")
  if(hashes)
    string(APPEND hashes ",\n    ")
    string(APPEND sizes ",\n    ")
  endif()
  string(APPEND hashes "\"${f}\": \"${h}\"")
  string(APPEND sizes "\"${f}\": ${size}")
  integrity_of(${OUT}/${f} sri)
  if(integrities)
    string(APPEND integrities ",\n  ")
  endif()
  string(APPEND integrities "\"${f}\": \"${sri}\"")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 version)

function(js_list out)
  set(text "")
  foreach(f IN LISTS ARGN)
    if(text)
      string(APPEND text ",\n    ")
    endif()
    string(APPEND text "\"${f}\"")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
js_list(first_js ${first})
js_list(late_js ${late})
js_list(later_code_js ${later_code})
js_list(all_js ./ ${page} files.js ${first} ${later_code} ${late})

file(WRITE ${OUT}/files.js.new "// Made by the build (cmake/web_files.cmake).
self.ML_FILES = {
  version: \"${version}\",
  // The offline copy of this version (sw.js keeps it; the page adds what it downloads).
  cache: \"midnight-letters-${version}\",
  first: [
    ${first_js}
  ],
  late: [
    ${late_js}
  ],
  // The program's functions the first screens do not run, fetched after the first frame.
  laterCode: [
    ${later_code_js}
  ],
  all: [
    ${all_js}
  ],
  // Each file's own hash: an update fetches only the files whose hash changed.
  files: {
    \"./\": \"${version}\",
    \"files.js\": \"${version}\",
    ${hashes}
  },
  // Bytes of each file as the page reads it (after any transfer compression).
  sizes: {
    ${sizes}
  }
};
")
file(COPY_FILE ${OUT}/files.js.new ${OUT}/files.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/files.js.new)

# For the service worker alone (the page's first download does without it).
file(WRITE ${OUT}/integrity.js.new "// Made by the build (cmake/web_files.cmake): each file's SHA-256, as fetch() checks it.
self.ML_INTEGRITY = {
  ${integrities}
};
")
file(COPY_FILE ${OUT}/integrity.js.new ${OUT}/integrity.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/integrity.js.new)

# Nothing else in the site: files of an older build go.
file(GLOB_RECURSE present RELATIVE ${OUT} ${OUT}/*)
foreach(f IN LISTS present)
  string(REGEX REPLACE "\\.(br|gz)$" "" base "${f}")
  list(FIND kept "${base}" at)
  if(at LESS 0)
    file(REMOVE ${OUT}/${f})
  endif()
endforeach()

# Compressed twins, for servers that send them to browsers that take them.
find_program(BROTLI brotli)
find_program(GZIP gzip)
if(NOT BROTLI)
  message(WARNING "web page: brotli is not installed, so the site has no .br files")
endif()
foreach(f IN LISTS kept)
  if(NOT f MATCHES "\\.(html|js|css|json|webmanifest|wasm|data|svg|txt|ttf|otf)$")
    continue()
  endif()
  if(GZIP AND (NOT EXISTS ${OUT}/${f}.gz OR ${OUT}/${f} IS_NEWER_THAN ${OUT}/${f}.gz))
    execute_process(COMMAND ${GZIP} -9 -n -c ${OUT}/${f} OUTPUT_FILE ${OUT}/${f}.gz RESULT_VARIABLE r)
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "web page: gzip ${f} failed")
    endif()
  endif()
  if(BROTLI AND (NOT EXISTS ${OUT}/${f}.br OR ${OUT}/${f} IS_NEWER_THAN ${OUT}/${f}.br))
    # The best brotli for what the first frame waits on; the big late fonts (the
    # emoji font is mostly pictures and hardly shrinks) at a level ten times faster.
    file(SIZE ${OUT}/${f} size)
    set(quality 11)
    if(size GREATER 4500000)
      set(quality 9)
    endif()
    execute_process(COMMAND ${BROTLI} -q ${quality} -n -f -o ${OUT}/${f}.br ${OUT}/${f} RESULT_VARIABLE r)
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "web page: brotli ${f} failed")
    endif()
  endif()
endforeach()

# The zip a portal takes: the plain files, index.html at its root.
file(REMOVE ${SITE}/midnight-letters-web.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${SITE}/midnight-letters-web.zip --format=zip ${kept}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "web page: cannot write ${SITE}/midnight-letters-web.zip")
endif()
