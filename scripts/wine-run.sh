#!/usr/bin/env bash
# Runs one Windows test program under Wine: wine-run.sh <wine> <program> [arguments…]
# Now and then Wine fails to start a program at all (it ends within milliseconds, with an error
# status and without a line of output, so the program never ran). A program that printed nothing
# and failed is therefore started once more, and that is said on stderr; a program that ran and
# failed keeps its result.
set -uo pipefail
wine=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$wine" "$@" >"$out"
status=$?
if [[ $status -ne 0 && ! -s "$out" ]]; then
  echo "wine-run: Wine did not start $(basename "$1") (status $status); starting it once more" >&2
  "$wine" "$@" >"$out"
  status=$?
fi
cat "$out"
exit $status
