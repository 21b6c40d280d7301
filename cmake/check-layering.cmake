# Fails when an include points the wrong way:
#   - platform/ and hexeditor/ include nothing of the patch utility (app/);
#   - the hex editor program (hexedit/) and the patch utility include nothing of each other;
#   - the portable core (everything outside the win32/ folders) includes no Windows header
#     and nothing of platform/win32/;
#   - nothing above the document includes its raw primitives.
# Run as: cmake -DROOT=<source dir> -P check-layering.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source directory) is not set")
endif()

set(violations "")

# Appends "file:line: text" for every line of the files that matches the pattern.
function(find_includes pattern rule)
  foreach(file IN LISTS ARGN)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH relative "${ROOT}" "${file}")
      list(APPEND violations "${relative}: ${line}  (${rule})")
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE below_app "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp" "${ROOT}/hexeditor/*.h"
     "${ROOT}/hexeditor/*.cpp")
find_includes("^[ \t]*#[ \t]*include[ \t]*[\"<]app/" "the patch utility is above this" ${below_app})

# The hex editor program stands beside the patch utility: neither includes the other,
# and nothing below them includes the program.
file(GLOB_RECURSE hexedit_files "${ROOT}/hexedit/*.h" "${ROOT}/hexedit/*.cpp")
find_includes("^[ \t]*#[ \t]*include[ \t]*[\"<]app/" "the hex editor has no code of the patch utility" ${hexedit_files})
file(GLOB_RECURSE app_files "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
find_includes("^[ \t]*#[ \t]*include[ \t]*[\"<]hexedit/" "the patch utility has no code of the hex editor" ${app_files}
              ${below_app})

file(GLOB_RECURSE core "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp" "${ROOT}/hexeditor/*.h"
     "${ROOT}/hexeditor/*.cpp" "${ROOT}/app/*.h" "${ROOT}/app/*.cpp" "${ROOT}/hexedit/*.h" "${ROOT}/hexedit/*.cpp")
list(FILTER core EXCLUDE REGEX "/win32/")
find_includes("^[ \t]*#[ \t]*include[ \t]*[\"<]((windows|windowsx|commctrl|shellapi|shlobj)\\.h|platform/win32/)"
              "the portable core stays off Windows" ${core})

# The document's raw primitives stay below its edit engine: the control and
# the programs change a document through the engine only.
set(above_document ${core})
list(FILTER above_document EXCLUDE REGEX "/hexeditor/document/")
find_includes("^[ \t]*#[ \t]*include[ \t]*\"hexeditor/document/raw_document\\.h\""
              "only the document's own floor uses its raw primitives" ${above_document})

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
list(LENGTH below_app checked_below)
list(LENGTH core checked_core)
message(STATUS "Layering holds: ${checked_below} files below the patch utility, ${checked_core} portable files")
