# Shared by the end-to-end scripts (sourced): the work folder with a fresh copy of the shipped
# data folder, the recording OS layer and a real X display; then the script's inside part run
# under Xvfb.

# e2e_prepare <shipped data folder> <work folder>
e2e_prepare() {
  rm -rf "$2" && mkdir -p "$2/data"
  cp -r "$1"/. "$2/data/"
  export JT_PLATFORM=fake
  # A real X display, not the headless platform the unit tests use.
  unset QT_QPA_PLATFORM
}

# e2e_run_inside <classbell> <work folder>: runs <work>/inside.sh <classbell> <work> under Xvfb;
# the inside script may source "$E2E_COMMON" for e2e_start.
e2e_run_inside() {
  chmod +x "$2/inside.sh"
  E2E_COMMON=$(realpath "${BASH_SOURCE[0]}")
  export E2E_COMMON
  xvfb-run -a -s '-screen 0 1280x720x24' "$2/inside.sh" "$1" "$2"
}

# e2e_start <classbell> <work folder> [options…] (inside the display): starts the program on the
# work folder's data with those options; it is ended with the script. Sets exe, work and pid.
e2e_start() {
  exe=$1 work=$2
  shift 2
  "$exe" --data-dir "$work/data" "$@" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
}
