#!/usr/bin/env bash
# Builds the whole program (classbell.exe) and its tests for 64-bit Windows with mingw-w64 and
# runs the tests under Wine, in a throwaway Wine prefix with the Chinese code page (936); the
# window tests run on Qt's offscreen platform.
# Usage: scripts/test-windows.sh [build folder]      (default: build-win/ in the repository)
# The build is scripts/build-windows.sh's. Everything it makes (the build, the Wine prefix, the
# zh_CN locale when the system has none) stays inside the build folder and is reused.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build-win}")
mkdir -p "$build"

qt=$("$repo/scripts/build-windows.sh" "$build")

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
if [[ ! -f "$WINEPREFIX/.jt-fonts" ]]; then
  "$repo/scripts/wine-fonts.sh"
  wineserver -w
  touch "$WINEPREFIX/.jt-fonts"
fi
export JT_WINE_REMOVABLE_DRIVES=1

# One persistent server for the whole run: each test binary then starts in a tenth of a second.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot >/dev/null 2>&1 || true

# The Qt and libjpeg-turbo DLLs (and mingw's runtime beside them) are found through WINEPATH;
# Qt finds its plugins from its own DLL's folder. Wine hands no QT_ variable to a Windows
# program, so the window tests take their Qt platform from JT_QPA_PLATFORM.
if [[ -n $qt ]]; then
  WINEPATH=$(winepath -w "$qt/bin" 2>/dev/null)
  export WINEPATH
fi
export JT_QPA_PLATFORM=offscreen
# On Windows the offscreen platform reads its fonts from one folder: the fonts the Linux tests
# find through fontconfig (WenQuanYi Micro Hei for Chinese, DejaVu Sans), linked into one.
fonts="$build/qpa-fonts"
mkdir -p "$fonts"
for f in /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
  [[ -f $f ]] && ln -sfn "$f" "$fonts/"
done
JT_QPA_FONTDIR=$(winepath -w "$fonts" 2>/dev/null)
export JT_QPA_FONTDIR
echo "== Running the Windows tests under Wine (built in $((SECONDS / 60)) min $((SECONDS % 60)) s)"
ctest --test-dir "$build/main" --output-on-failure -j2 --timeout 600
