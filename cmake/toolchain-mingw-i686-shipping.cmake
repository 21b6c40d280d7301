# The shipping programs: 32-bit Windows with the win32 thread model, so that
# korvane-fix.exe and hexedit.exe need no thread library and import only what
# Windows XP SP3 has (the posix model's brings in GetTickCount64). Used by the win32 preset for a build of its own (see
# KORVANE_SHIPPING_TOOLCHAIN in CMakeLists.txt); the test programs of that
# preset keep the posix model.
set(MINGW_TRIPLET i686-w64-mingw32)
set(MINGW_PROCESSOR i686)
set(MINGW_THREAD_MODEL win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
