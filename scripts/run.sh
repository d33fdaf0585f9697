#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the current display.
# Arguments go to the program (for example --data-dir DIR or --now "2026-12-15 07:55").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exe="${JT_BUILD_DIR:-$root/build}/bin/classbell"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "没有图形显示（DISPLAY 未设置）。No display: run it from a desktop session, or under" >&2
  echo "xvfb-run -a -s '-screen 0 1920x1080x24' $exe" >&2
  exit 1
fi
exec "$exe" "$@"
