# Writes SITE/files.js: the site's files for the offline cache, the late ones
# the page fetches after its first frame, and a version made from all their
# contents. Run by the build after each link: cmake -DSITE=DIR -DLATE=GLOBS -P web_files.cmake

set(page index.html page.js page.css files.js sw.js manifest.webmanifest icon.svg
  midnight-letters.js midnight-letters.wasm midnight-letters.data)
foreach(icon icon-192.png icon-512.png)
  if(EXISTS ${SITE}/${icon})
    list(APPEND page ${icon})
  endif()
endforeach()

set(late)
foreach(glob IN LISTS LATE)
  file(GLOB found RELATIVE ${SITE} ${SITE}/assets/${glob})
  list(SORT found)
  list(APPEND late ${found})
endforeach()

set(digest "")
foreach(f IN LISTS page late)
  if(f STREQUAL "files.js")
    continue()
  endif()
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "web page: ${SITE}/${f} is missing")
  endif()
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f} ${h}\n")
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
js_list(late_js ${late})
js_list(all_js ./ ${page} ${late})

file(WRITE ${SITE}/files.js.new "// Made by the build (cmake/web_files.cmake).
self.ML_FILES = {
  version: \"${version}\",
  late: [
    ${late_js}
  ],
  all: [
    ${all_js}
  ]
};
")
file(COPY_FILE ${SITE}/files.js.new ${SITE}/files.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/files.js.new)
