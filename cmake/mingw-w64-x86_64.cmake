# Cross build for 64-bit Windows with mingw-w64 from a Linux machine; the tests run under Wine.
# The posix thread model is needed: GoogleTest does not compile with the win32 one (no
# std::mutex). Everything is linked statically, because Wine does not find mingw's runtime DLLs
# and a dynamically linked test then fails to start without a word.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(JT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${JT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${JT_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${JT_MINGW_TRIPLET} ${JT_MINGW_EXTRA_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The host's .pc files describe Linux libraries; never let pkg-config hand them to this build.
set(ENV{PKG_CONFIG_LIBDIR} "")
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Windows 7 is the oldest system a classroom still runs; keep its API level.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE)

find_program(JT_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(JT_WINE)
  # Through a small wrapper that starts a program once more when Wine failed to start it.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${JT_WINE})
endif()
