# The portable core for a 32-bit data model on an x86-64 Debian: the system
# compiler with -m32 (g++-multilib) and the i386 libraries of multiarch.
# 32-bit sizes and pointers are where the shipping Windows build differs
# from a 64-bit one; the programs run natively where the kernel runs i386
# code and through the registered i386 emulator where it does not.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# The x86-64 libraries and their CMake packages (GoogleTest, benchmark) do not
# link into 32-bit programs: GoogleTest is built from its source instead.
set(CMAKE_IGNORE_PREFIX_PATH "")
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(KORVANE_GTEST_FROM_SOURCE ON CACHE BOOL "" FORCE)
