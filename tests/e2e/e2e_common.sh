# Shared by the end-to-end scripts (sourced): the tools they need, the work folder with a fresh
# copy of the shipped data folder, the recording OS layer and an X display of their own; then
# the script's inside part run on that display.

# The exit status that ctest reports as "skipped" (SKIP_RETURN_CODE in tests/CMakeLists.txt).
E2E_SKIP=77

# e2e_require: ends the script as skipped, naming the missing programs and their Debian
# packages, when a program the end-to-end scripts use is not installed.
e2e_require() {
  local -a tools=(Xvfb xdpyinfo xdotool xwininfo import convert identify iconv)
  local -a packages=(xvfb x11-utils xdotool x11-utils imagemagick imagemagick imagemagick libc-bin)
  local -a missing=() install=()
  local i
  for i in "${!tools[@]}"; do
    command -v "${tools[i]}" >/dev/null 2>&1 && continue
    missing+=("${tools[i]}")
    [[ " ${install[*]-} " == *" ${packages[i]} "* ]] || install+=("${packages[i]}")
  done
  if ((${#missing[@]})); then
    echo "SKIPPED: $(basename "$0"): missing ${missing[*]} (apt-get install ${install[*]})"
    exit "$E2E_SKIP"
  fi
}

# e2e_prepare <shipped data folder> <work folder>
e2e_prepare() {
  e2e_require
  rm -rf "$2" && mkdir -p "$2/data"
  cp -r "$1"/. "$2/data/"
  export JT_PLATFORM=fake
  # A real X display, not the headless platform the unit tests use.
  unset QT_QPA_PLATFORM
}

# e2e_display_start <work folder>: starts Xvfb on a display number it finds free and sets
# DISPLAY once the server accepts clients (-displayfd: the server writes its number when it is
# ready) and answers a query. The screen is 1280×720 unless E2E_SCREEN gives another
# (WIDTHxHEIGHTxDEPTH). A display that does not come up fails here, saying so, rather
# than later as a window that "did not open". The server is ended with the script.
e2e_display_start() {
  local fifo="$1/xvfb.ready" log="$1/xvfb.log" n=""
  rm -f "$fifo" && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x720x24}" -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
  E2E_XVFB_PID=$!
  trap e2e_display_stop EXIT
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [[ ! $n =~ ^[0-9]+$ ]]; then
    echo "FAIL: Xvfb did not start within 30 s; its log:"
    cat "$log"
    return 1
  fi
  export DISPLAY=":$n"
  local _
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "FAIL: the X display $DISPLAY does not answer; Xvfb's log:"
  cat "$log"
  return 1
}

e2e_display_stop() {
  [[ -n ${E2E_XVFB_PID:-} ]] || return 0
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_XVFB_PID=""
}

# e2e_run_inside <classbell> <work folder>: runs <work>/inside.sh <classbell> <work> on a display
# of its own; the inside script may source "$E2E_COMMON" for e2e_start.
e2e_run_inside() {
  chmod +x "$2/inside.sh"
  E2E_COMMON=$(realpath "${BASH_SOURCE[0]}")
  export E2E_COMMON
  e2e_display_start "$2"
  local status=0
  "$2/inside.sh" "$1" "$2" || status=$?
  e2e_display_stop
  return "$status"
}

# e2e_wait_window <name pattern> [seconds, default 10] (inside the display): waits until a
# window whose title matches is on screen and prints its id; fails when none comes in time.
e2e_wait_window() {
  local tries=$(( ${2:-10} * 5 )) id _
  for _ in $(seq "$tries"); do
    id=$( (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | head -n 1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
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
