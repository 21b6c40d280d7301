# 64-bit Windows with MinGW-w64. Not shipped: on machines whose kernel cannot
# run 32-bit programs, 32-bit Wine cannot run either, and the Windows tests
# run this build of the same sources under 64-bit Wine instead.
set(MINGW_TRIPLET x86_64-w64-mingw32)
set(MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
