# std::filesystem stays out of the Windows programs: the MinGW runtime's
# implementation differs from the system's own file calls in its details
# (name conversions, sharing, errors), so on Windows the programs call the
# system directly. Two checks, one script:
#
#   cmake -DROOT=<source dir> -P check-no-filesystem.cmake
#     fails when a source the Windows build compiles (everything of app/,
#     hexedit/, hexeditor/ and platform/ outside the posix/ and portable/
#     folders) uses std::filesystem or includes <filesystem>; comments aside.
#
#   cmake -DNM=<nm> -DMAP=<linker map> -DFILES=<archives;objects> -P check-no-filesystem.cmake
#     fails when one of the libraries or objects of a linked program refers
#     to a std::filesystem symbol, or the linker map shows that the link
#     pulled in a std::filesystem member of the C++ library.

set(problems "")

if(ROOT)
  set(sources "")
  foreach(folder app hexedit hexeditor platform)
    file(GLOB_RECURSE found "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/(posix|portable)/")
  if(NOT sources)
    message(FATAL_ERROR "no sources under ${ROOT}")
  endif()
  foreach(file IN LISTS sources)
    file(READ "${file}" text)
    string(REGEX REPLACE "//[^\n]*" "" code "${text}")
    if(code MATCHES "std::(experimental::)?filesystem|#[ \t]*include[ \t]*<(experimental/)?filesystem>")
      file(RELATIVE_PATH relative "${ROOT}" "${file}")
      list(APPEND problems "${relative}: ${CMAKE_MATCH_0}")
    endif()
  endforeach()
endif()

if(FILES OR MAP)
  if(NOT NM)
    message(FATAL_ERROR "NM (the toolchain's nm) is not set")
  endif()
  foreach(file IN LISTS FILES)
    execute_process(COMMAND "${NM}" -A "${file}" OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${NM} ${file} failed: ${errors}")
    endif()
    # std::filesystem's names mangle as St10filesystem (std::__fs::filesystem elsewhere).
    string(REGEX MATCHALL "[^\n]*St10filesystem[^\n]*" found "${symbols}")
    list(APPEND problems ${found})
  endforeach()
  if(MAP)
    file(READ "${MAP}" map)
    string(REGEX MATCHALL "[^\n]*(St10filesystem|[(/]((cow-)?fs_(dir|ops|path))\\.o)[^\n]*" found "${map}")
    list(APPEND problems ${found})
  endif()
endif()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(LENGTH problems count)
  list(SUBLIST problems 0 20 shown)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "std::filesystem in the Windows build (${count} places; the first):\n  ${shown}")
endif()
