#!/usr/bin/env bash
# Installs what building, running and testing needs on a Debian 12 machine.
# Usage: scripts/install-deps.sh [--windows] [--fuzz]
#   --windows adds the mingw-w64 + Wine cross build (libwine-dev: the Wintab header Qt's
#   windows plugin needs; dpkg-dev: unpacking Debian's source packages; nsis, zip, unzip, wixl,
#   msitools: the Windows packages (wixl makes the MSI, msitools' msiinfo and msibuild read and
#   mend its tables); lintian: checking the .deb); --fuzz adds clang with libFuzzer and the
#   symbolizer that the sanitizers' reports use (scripts/fuzz.sh).
set -euo pipefail

pkgs=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
      libturbojpeg0-dev libjpeg62-turbo-dev gstreamer1.0-plugins-good
      xvfb xauth x11-utils xdotool fonts-wqy-microhei fonts-dejavu-core imagemagick locales
      libx11-dev libxss-dev libxcb1-dev openbox xterm
      libsmbclient-dev samba at-spi2-core python3-pyatspi dbus-x11 qt6-base-private-dev
      python3-fusepy)
# qt6-translations-l10n: Qt's own texts (OK, Cancel, the file dialog) in Chinese, for the program
# and for the Windows packages, which carry its qtbase_zh_CN.qm.
# libsmbclient-dev: smb:// school share folders. samba: only its smbd program, which the tests
# start themselves on the loopback address; the install below keeps the machine's own Samba
# services from being started (see policy-rc.d at the end). at-spi2-core, python3-pyatspi,
# dbus-x11: the end-to-end tests read the real program's texts as a screen reader does.
# openbox, xterm: the idle show's end-to-end test puts a full-screen window in front under a real
# window manager.
# qt6-base-private-dev: the canvas's touch tests and benchmark send touch points with a contact
# size, which Qt's public API cannot make (tests and benchmarks only; the program never uses it).
# python3-fusepy: the benchmark's picture folder served by a process it can stop (a server that
# stops answering; bench/picdir_stall.sh).
for option in "$@"; do
  case $option in
    --windows) pkgs+=(g++-mingw-w64-x86-64-posix wine64 wine libwine-dev dpkg-dev xz-utils nsis zip unzip msitools wixl lintian) ;;
    --fuzz) pkgs+=(clang-14 libclang-rt-14-dev llvm-14) ;;
  esac
done

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "缺少软件包：${missing[*]}" >&2
  echo "Missing packages: ${missing[*]}. Run this script as root (or install sudo)." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Installing samba would start the system's file server (smbd, nmbd) on port 445: a temporary
# policy-rc.d forbids starting services during this install, as container images do.
policy=/usr/sbin/policy-rc.d
if [[ ! -e $policy ]]; then
  "${sudo_cmd[@]}" sh -c "printf '#!/bin/sh\nexit 101\n' > $policy && chmod 755 $policy"
  trap '"${sudo_cmd[@]}" rm -f '"$policy" EXIT
fi
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
