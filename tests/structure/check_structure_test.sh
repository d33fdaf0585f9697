#!/usr/bin/env bash
# scripts/check-structure.sh on two small trees: `good` holds what each rule allows (aggregate
# structs, static and private members, the catalogue's codes, the settings owner's write, a
# reader of the settings) and must pass quietly; `bad` breaks each rule and every breach must be
# reported, with nothing else.
# Usage: check_structure_test.sh <repository root>
set -uo pipefail
root=$1
here="$root/tests/structure"
check="$root/scripts/check-structure.sh"
status=0
fail() { echo "FAIL: $*"; status=1; }

out=$("$check" "$here/good" 2>&1); rc=$?
((rc == 0)) || fail "the good tree was refused (exit $rc)"
[[ -z $out ]] || fail "the good tree gave output:"$'\n'"$out"

out=$("$check" "$here/bad" 2>&1); rc=$?
((rc == 1)) || fail "the bad tree passed (exit $rc)"
expected=(
  "bad/app/ui/dialog.h:10: class Dialog: public data member: QLabel* title"
  "bad/app/ui/dialog.h:11: class Dialog: public data member: QPushButton *okButton, *cancelButton"
  "bad/app/ui/dialog.h:12: class Dialog: public data member: std::function<void(int)> onChoice"
  "bad/app/ui/bar_window.cpp:3:#include \"rollcall/ui/rollcall_windows.h\""
  "bad/pointer/basic_tools.cpp:2:"
  "bad/pointer/basic_tools.cpp:4:"
  "bad/pointer/basic_tools.cpp:6:"
  "bad/rollcall/ui/panel.cpp:6:"
  "bad/session/places.cpp:6:"
)
for e in "${expected[@]}"; do
  grep -qF -- "$e" <<<"$out" || fail "not reported: $e"
done
# Every reported line is one of the expected breaches.
while IFS= read -r line; do
  [[ $line == "$here/bad/"* ]] || continue
  found=0
  for e in "${expected[@]}"; do [[ $line == *"$e"* ]] && found=1; done
  ((found)) || fail "reported without cause: $line"
done <<<"$out"
((status == 0)) && echo "check-structure: every rule fires on its breach and nowhere else"
exit $status
