#!/usr/bin/env bash
# Builds the libraries the Windows program needs and Debian ships only for Linux: Qt's base
# module (Core, Gui, Widgets, Test; the windows, offscreen and image-format plugins) and
# libjpeg-turbo (its TurboJPEG API), both for 64-bit Windows with mingw-w64, from Debian's own
# source packages (bookworm: qtbase 6.4.2, the version the Linux build uses).
#
# Usage: scripts/build-qt-mingw.sh            prints the install folder (the only stdout line)
# The result goes into a cache folder outside the checkout, keyed by the versions and the build
# options below, and is reused when present:
#   ${JT_WIN_DEPS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/jiangtaitong}/win-deps-<key>/install
# Building from nothing takes about half an hour on two cores; progress goes to stderr and the
# full logs stay beside the install folder.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
log() { printf '[win-deps] %s\n' "$*" >&2; }

qt_version=6.4.2
qt_src_pkg=qt6-base
qt_src_version=6.4.2+dfsg-10
jpeg_src_pkg=libjpeg-turbo
jpeg_src_version=1:2.1.5-2  # with its epoch; file names leave it out
triplet=x86_64-w64-mingw32

# Qt is built for running the program and its tests, nothing else: the modules and features the
# program does not use are off, and Qt itself is optimised with -O1, which compiles about a third
# faster than Qt's usual -O2 and runs a classroom program just as well.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF
  -DFEATURE_tabletevent=ON
  -DQT_USE_CCACHE=OFF
)
# The recipe's own revision: raise it when the patches below change.
recipe=3
key=$(printf '%s\n' "$qt_src_version" "$jpeg_src_version" "$recipe" "${qt_options[@]}" |
      sha256sum | cut -c1-12)
cache_root=${JT_WIN_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/jiangtaitong}
work=$cache_root/win-deps-$qt_version-$key
install=$work/install
if [[ -f $install/.complete ]]; then
  echo "$install"
  exit 0
fi

"$repo/scripts/install-deps.sh" --windows
mkdir -p "$work"
exec 3>&1 1>&2  # everything below writes to stderr; the install folder is printed at the end

# --- Debian's source packages, through a throwaway apt state ---------------------------------
src=$work/src
if [[ ! -f $src/.fetched ]]; then
  log "Fetching Debian's sources of $qt_src_pkg $qt_src_version and $jpeg_src_pkg $jpeg_src_version"
  mkdir -p "$src/apt/lists/partial" "$src/apt/cache/archives/partial"
  mirror=$(grep -hoE '^(URIs:|deb) *[^ ]+' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list \
             2>/dev/null | grep -oE 'https?://[^ ]+/debian/?$' | head -1 || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
    > "$src/apt/sources.list"
  apt_opts=(-o "Dir::Etc::sourcelist=$src/apt/sources.list" -o Dir::Etc::sourceparts=/nonexistent
            -o "Dir::State::Lists=$src/apt/lists" -o "Dir::Cache=$src/apt/cache"
            -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -q >/dev/null
  (cd "$src" && apt-get "${apt_opts[@]}" source --download-only \
      "$qt_src_pkg=$qt_src_version" "$jpeg_src_pkg=$jpeg_src_version" >/dev/null)
  # apt checked each file against the archive's signed index; dpkg-source checks the tarballs
  # against the .dsc and applies Debian's patches.
  rm -rf "$src/qtbase" "$src/libjpeg-turbo"
  (cd "$src" && dpkg-source -x "${qt_src_pkg}_${qt_src_version}.dsc" qtbase >/dev/null)
  (cd "$src" && dpkg-source -x "${jpeg_src_pkg}_${jpeg_src_version#*:}.dsc" libjpeg-turbo >/dev/null)
  touch "$src/.fetched"
fi

# --- The mingw-w64 toolchain file for both libraries ------------------------------------------
toolchain=$work/mingw-toolchain.cmake
cat > "$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet $install)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "")
set(ENV{PKG_CONFIG_PATH} "")
EOF

# --- libjpeg-turbo ------------------------------------------------------------------------------
if [[ ! -f $install/lib/libturbojpeg.dll.a ]]; then
  log "Building libjpeg-turbo for Windows"
  cmake -G Ninja -S "$src/libjpeg-turbo" -B "$work/jpeg-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" -DENABLE_SHARED=ON \
    -DENABLE_STATIC=OFF -DWITH_JAVA=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON > "$work/jpeg-configure.log" 2>&1 ||
    { tail -30 "$work/jpeg-configure.log"; exit 1; }
  ninja -C "$work/jpeg-build" install > "$work/jpeg-build.log" 2>&1 ||
    { tail -30 "$work/jpeg-build.log"; exit 1; }
fi

# --- Qt: two gaps in Debian's source, filled -----------------------------------------------------
qt_src=$src/qtbase
if [[ ! -f $qt_src/.jt-patched ]]; then
  # Debian leaves out Qt's copy of the Wintab headers (not free). Tablet events, which carry pen
  # pressure on Windows, need them: Wine's wintab.h (LGPL), with the two Wine macros it expects,
  # and pktdef.h written from the public Wintab documentation.
  wintab=$qt_src/src/3rdparty/wintab
  mkdir -p "$wintab"
  cp /usr/include/wine/wine/windows/wintab.h "$wintab/wine_wintab.h"
  cp "$repo/scripts/win/wintab/wintab.h" "$repo/scripts/win/wintab/pktdef.h" "$wintab/"
  # With Direct2D off, 6.4.2 leaves the DirectWrite font database out of QtGui while the windows
  # plugin still offers it: the plugin then keeps to its GDI font database (the default anyway).
  integration=$qt_src/src/plugins/platforms/windows/qwindowsintegration.cpp
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' "$integration"
  [[ $(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' "$integration") == 2 ]]
  # Qt's own -O2 for release builds becomes -O1 (see qt_options above).
  sed -i 's/set(QT_CFLAGS_OPTIMIZE "-O2")/set(QT_CFLAGS_OPTIMIZE "-O1")/' \
    "$qt_src/cmake/QtCompilerOptimization.cmake"
  grep -q 'QT_CFLAGS_OPTIMIZE "-O1"' "$qt_src/cmake/QtCompilerOptimization.cmake"
  touch "$qt_src/.jt-patched"
fi

if [[ ! -f $work/qt-build/.installed ]]; then
  host_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep '/Qt6Core/Qt6CoreConfig.cmake$' | head -1)")")
  log "Configuring Qt $qt_version for Windows (host tools from $host_cmake)"
  cmake -G Ninja -S "$qt_src" -B "$work/qt-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$install" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    "${qt_options[@]}" > "$work/qt-configure.log" 2>&1 ||
    { tail -40 "$work/qt-configure.log"; exit 1; }
  log "Building Qt for Windows (about half an hour on two cores; log: $work/qt-build.log)"
  jobs=$(( $(nproc) + 1 ))
  # Progress every few minutes, so that a long CI step is seen to move.
  ( while sleep 180; do
      line=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/qt-build.log" 2>/dev/null | tail -1 || true)
      log "Qt build: ${line:-starting}"
    done ) &
  progress=$!
  trap 'kill $progress 2>/dev/null || true' EXIT
  if ! ninja -C "$work/qt-build" -j "$jobs" > "$work/qt-build.log" 2>&1; then
    kill $progress 2>/dev/null || true
    grep -B2 -A12 -m3 'error' "$work/qt-build.log" | tail -60
    exit 1
  fi
  ninja -C "$work/qt-build" install > "$work/qt-install.log" 2>&1 ||
    { tail -30 "$work/qt-install.log"; exit 1; }
  kill $progress 2>/dev/null || true
  touch "$work/qt-build/.installed"
fi

# mingw's runtime DLLs, which the Qt DLLs need beside them.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  found=$(find /usr/lib/gcc/$triplet /usr/$triplet/lib -name "$dll" -path '*posix*' 2>/dev/null | head -1)
  [[ -n $found ]] || found=$(find /usr/lib/gcc/$triplet /usr/$triplet/lib -name "$dll" 2>/dev/null | head -1)
  [[ -n $found ]] || { echo "mingw runtime $dll not found" >&2; exit 1; }
  cp "$found" "$install/bin/"
done
# The intermediate build folders are large; the install folder is all a later build needs.
rm -rf "$work/jpeg-build"
touch "$install/.complete"
log "Windows libraries ready in $install"
echo "$install" >&3
