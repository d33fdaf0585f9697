#!/usr/bin/env bash
# Builds the whole program (classbell.exe) and its tests for 64-bit Windows with mingw-w64:
#   scripts/build-windows.sh [build folder]     (default: build-win/ in the repository)
# The program is in <build folder>/main/bin; the folder of Qt and libjpeg-turbo for Windows
# (their DLLs in its bin/) is printed on stdout. With JT_WINDOWS_QT=0 only the Qt-free layers
# and their tests are built, and nothing is printed. Qt and libjpeg-turbo come from
# scripts/build-qt-mingw.sh (built once into the user's cache folder, about half an hour; reused
# after); GoogleTest for Windows is built into the build folder once.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build-win}")
mkdir -p "$build"
exec 3>&1 1>&2  # progress to stderr; stdout is the Qt folder alone

"$repo/scripts/install-deps.sh" --windows
# JT_WINDOWS_QT=0: only the Qt-free layers and their tests (no Qt for Windows needed).
if [[ ${JT_WINDOWS_QT:-1} == 0 ]]; then
  qt="" gui=OFF jpeg=OFF
else
  qt=$("$repo/scripts/build-qt-mingw.sh") gui=ON jpeg=ON
fi

# --- GoogleTest for Windows, from the sources Debian ships -----------------------------------
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
if [[ ! -f "$build/gtest-install/lib/cmake/GTest/GTestConfig.cmake" ]]; then
  cmake -S /usr/src/googletest -B "$build/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$build/gtest-install" >/dev/null
  ninja -C "$build/gtest-build" -j2 install >/dev/null
fi

# --- the build -------------------------------------------------------------------------------
# Tests are listed when ctest runs (PRE_TEST), so the build itself never starts Wine.
# A build folder configured against another Qt (an older recipe's cache folder) would keep that
# Qt's package folders in its CMake cache; start its configuration afresh instead.
if [[ -f "$build/main/CMakeCache.txt" ]] &&
   ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$qt" "$build/main/CMakeCache.txt"; then
  rm -f "$build/main/CMakeCache.txt"
fi
host_qt_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep '/Qt6Core/Qt6CoreConfig.cmake$' | head -1)")")
cmake -S "$repo" -B "$build/main" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DJT_MINGW_EXTRA_ROOTS="$build/gtest-install;$qt" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" \
  -DJT_BUILD_GUI=$gui -DJT_BUILD_BENCH=OFF -DJT_WITH_TURBOJPEG=$jpeg -DJT_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
ninja -C "$build/main" -j "$(( $(nproc) + 1 ))"


echo "$qt" >&3
