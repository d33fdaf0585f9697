#!/usr/bin/env bash
# Builds the Qt-free libraries and their tests for 64-bit Windows with mingw-w64 and runs the
# tests under Wine, in a throwaway Wine prefix with the Chinese code page (936).
# Usage: scripts/test-windows.sh [build folder]      (default: build-win/ in the repository)
# Everything it makes (GoogleTest for Windows, the build, the Wine prefix, the zh_CN locale when
# the system has none) stays inside the build folder and is reused by the next run.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build-win}")
mkdir -p "$build"

"$repo/scripts/install-deps.sh" --windows

# --- the Chinese locale: Wine takes its ANSI code page (GetACP) from LC_ALL ------------------
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
  if [[ ! -d "$build/locale/zh_CN.UTF-8" ]]; then
    mkdir -p "$build/locale"
    localedef -i zh_CN -f UTF-8 "$build/locale/zh_CN.UTF-8" >/dev/null 2>&1 ||
      [[ -d "$build/locale/zh_CN.UTF-8" ]]  # localedef warns (exit 1) yet writes the locale
  fi
  export LOCPATH="$build/locale"
fi
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null  # bash itself may not see LOCPATH; its children do

# --- GoogleTest for Windows, from the sources Debian ships -----------------------------------
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
if [[ ! -f "$build/gtest-install/lib/cmake/GTest/GTestConfig.cmake" ]]; then
  cmake -S /usr/src/googletest -B "$build/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$build/gtest-install" >/dev/null
  ninja -C "$build/gtest-build" -j2 install >/dev/null
fi

# --- the build -------------------------------------------------------------------------------
# Tests are listed when ctest runs (PRE_TEST), so the build itself never starts Wine.
cmake -S "$repo" -B "$build/main" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DJT_MINGW_EXTRA_ROOTS="$build/gtest-install" \
  -DJT_BUILD_GUI=OFF -DJT_BUILD_BENCH=OFF -DJT_WITH_TURBOJPEG=OFF -DJT_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
ninja -C "$build/main" -j2

# --- the Wine prefix ---------------------------------------------------------------------------
export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No window of Wine's own (e.g. a crash dialog) may wait for a click on a headless machine.
unset DISPLAY WAYLAND_DISPLAY
if [[ ! -f "$WINEPREFIX/.jt-ready" ]]; then
  echo "Creating the Wine prefix (once)…"
  wine wineboot --init >/dev/null 2>&1
  # Wine's null display driver: windows (the backend's hidden one) work without an X server.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  # Two removable letters for the drive tests: Q: with no medium (an empty card-reader slot),
  # R: with one (a USB stick). Wine's mount manager reads them when the server starts next.
  mkdir -p "$build/removable-stick"
  ln -sfn "$build/no-medium-here" "$WINEPREFIX/dosdevices/q:"
  ln -sfn "$build/removable-stick" "$WINEPREFIX/dosdevices/r:"
  wine reg add 'HKLM\Software\Wine\Drives' /v q: /d floppy /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Wine\Drives' /v r: /d floppy /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w
  touch "$WINEPREFIX/.jt-ready"
fi
export JT_WINE_REMOVABLE_DRIVES=1

# One persistent server for the whole run: each test binary then starts in a tenth of a second.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot >/dev/null 2>&1 || true

ctest --test-dir "$build/main" --output-on-failure -j2
