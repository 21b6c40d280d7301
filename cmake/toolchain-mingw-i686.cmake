# 32-bit Windows with MinGW-w64: the shipping build.
set(MINGW_TRIPLET i686-w64-mingw32)
set(MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Tests of the Windows build run under Wine; the test script sets up the
# prefix and the display.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
