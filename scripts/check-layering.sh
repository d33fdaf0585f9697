#!/usr/bin/env bash
# Checks the include rules that keep the layers apart (dependencies point down only):
#  - src/common includes nothing from the layers above it (only common/ headers of its own);
#  - operating-system headers are included only by the OS layer (src/platform) and by the OS
#    primitives at the bottom of common (src/common/os/os_primitives_*.cpp);
#  - nothing but src/app includes the app (the bar and main compose everything, nothing needs
#    them), and the rules of a subsystem include no window of any subsystem (no ui/ header, no
#    session/ui header) and nothing of src/session.
# Usage: scripts/check-layering.sh [source root]      (default: the repository's src/)
# Prints every offending line and exits non-zero when there is one.
set -uo pipefail

src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
status=0

report() {  # heading, then grep output lines
  local heading=$1 lines=$2
  if [[ -n "$lines" ]]; then
    echo "$heading"
    echo "$lines"
    status=1
  fi
}

report "src/common includes a header of another layer:" \
  "$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/common" |
       grep -vE '#[[:space:]]*include[[:space:]]*"common/')"

os_headers='windows\.h|winsock2?\.h|ws2tcpip\.h|dbt\.h|mmsystem\.h|shellapi\.h|shlobj\.h|objbase\.h|oleauto\.h|winreg\.h|io\.h|direct\.h|unistd\.h|fcntl\.h|iconv\.h|dlfcn\.h|pwd\.h|sys/[^>"]*|X11/[^>"]*|xcb/[^>"]*'
report "an OS header outside src/platform and src/common/os/os_primitives_*.cpp:" \
  "$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($os_headers)[>\"]" "$src" |
       grep -vE "^$src/platform/|^$src/common/os/os_primitives_(posix|win)\.cpp:")"

report "a layer below the app includes it:" \
  "$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/' "$src" | grep -vE "^$src/app/")"

rules=()
for d in timetable rollcall pointer examcountdown quickopen tools qtcommon platform; do
  [[ -d "$src/$d" ]] && rules+=("$src/$d")
done
report "a rule (or the OS layer) includes a window or the session layer:" \
  "$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+/ui/|session/)' "${rules[@]}" |
       grep -vE "^$src/[a-z]+/ui/")"

exit $status
