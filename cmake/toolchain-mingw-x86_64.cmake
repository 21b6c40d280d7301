# 64-bit Windows with MinGW-w64. Not shipped: on machines whose kernel cannot
# run 32-bit programs, 32-bit Wine cannot run either, and the Windows tests
# run this build of the same sources under 64-bit Wine instead. The posix
# thread model supplies std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests of the Windows build run under Wine; the test script sets up the
# prefix and the display.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
