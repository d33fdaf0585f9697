#!/usr/bin/env bash
# Regenerates src/quickopen/pinyin_initials_table.cpp from the ICU library of this machine
# (Debian: libicu-dev). Run it after an ICU upgrade and commit the result; the build itself
# never needs ICU.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 "$repo/scripts/gen_pinyin_initials.cpp" -o "$work/gen" \
  $(pkg-config --cflags --libs icu-i18n icu-uc)
"$work/gen" "$repo/src/quickopen/pinyin_initials_table.cpp"
