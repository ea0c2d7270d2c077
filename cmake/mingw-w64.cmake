# Cross-building the Windows program with mingw-w64 on Debian:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The -posix compilers: the -win32 thread model has no std::thread or
# std::mutex. Everything is linked static, so the .exe needs only the system
# DLLs (KERNEL32, USER32, SHELL32, msvcrt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PENDOLUX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PENDOLUX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PENDOLUX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PENDOLUX_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PENDOLUX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")   # no symbols in the .exe users get

# Tests run under wine with a pseudo-terminal as standard input: only then
# does wine give the program a real console. A cache entry, so that a value
# given on the command line wins.
find_program(PENDOLUX_PYTHON NAMES python3 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PENDOLUX_PYTHON};${CMAKE_CURRENT_LIST_DIR}/../tools/pty-emulatore.py;wine"
    CACHE STRING "Runs the Windows test executables")
