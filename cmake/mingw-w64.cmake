# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKESTRAVA_UI=OFF
# The programs link the C and C++ runtimes statically, so an .exe runs with no DLL beside it.
# Where Wine is installed, CTest runs the Windows tests under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRAVA_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model gives the standard library its threads and mutexes; the win32 one of
# GCC 12 lacks them.
find_program(CMAKE_CXX_COMPILER NAMES ${KESTRAVA_MINGW_TRIPLE}-g++-posix ${KESTRAVA_MINGW_TRIPLE}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${KESTRAVA_MINGW_TRIPLE}-gcc-posix ${KESTRAVA_MINGW_TRIPLE}-gcc
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KESTRAVA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KESTRAVA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(KESTRAVA_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KESTRAVA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTRAVA_WINE})
endif()
