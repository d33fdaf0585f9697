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

# e2e_run_inside <classbell> <work folder>: runs <work>/inside.sh <classbell> <work> under Xvfb.
e2e_run_inside() {
  chmod +x "$2/inside.sh"
  xvfb-run -a -s '-screen 0 1280x720x24' "$2/inside.sh" "$1" "$2"
}
