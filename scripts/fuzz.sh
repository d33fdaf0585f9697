#!/usr/bin/env bash
# The fuzz targets of tests/fuzz under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), built into build-fuzz/.
#
#   scripts/fuzz.sh TARGET SECONDS   fuzz one target for that long; new inputs go to
#                                    build-fuzz/corpus/TARGET, crashes to build-fuzz/crashes/TARGET
#   scripts/fuzz.sh --all SECONDS    every target in turn, SECONDS each
#   scripts/fuzz.sh --replay         every target over its seed corpus once
#   scripts/fuzz.sh --merge TARGET   add the inputs of build-fuzz/corpus/TARGET that reach new
#                                    code to the seed corpus tests/fuzz/corpus/TARGET
#   scripts/fuzz.sh --list           the targets
# JT_FUZZ_BUILD_DIR sets the build folder; extra libFuzzer flags may follow SECONDS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${JT_FUZZ_BUILD_DIR:-$root/build-fuzz}
seeds=$root/tests/fuzz/corpus

targets() { (cd "$seeds" && ls -d -- */ | tr -d /); }

usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }

build_targets() {
  "$root/scripts/install-deps.sh" --fuzz
  cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DJT_FUZZ=ON >/dev/null
  local names=()
  for t in "$@"; do names+=("jt_fuzz_$t"); done
  cmake --build "$build" -j "$(nproc)" --target "${names[@]}"
}

flags_for() {
  local t=$1 flags=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  case $t in
    settings_file|main_settings|school_day|roster|call_counts|draw_record|designated|countdown_settings|quickopen_settings)
      flags+=(-dict="$root/tests/fuzz/dict/ini.dict") ;;
  esac
  case $t in
    picture_*) flags+=(-max_len=200000) ;;
    *) flags+=(-max_len=16384) ;;
  esac
  echo "${flags[@]}"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

run_target() {
  local t=$1 seconds=$2
  shift 2
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  # shellcheck disable=SC2046
  "$build/tests/fuzz/jt_fuzz_$t" $(flags_for "$t") -max_total_time="$seconds" \
    -artifact_prefix="$build/crashes/$t/" "$@" "$build/corpus/$t" "$seeds/$t"
}

case ${1:-} in
  ""|-h|--help) usage ;;
  --list) targets ;;
  --replay)
    mapfile -t all < <(targets)
    build_targets "${all[@]}"
    for t in "${all[@]}"; do
      # shellcheck disable=SC2046
      "$build/tests/fuzz/jt_fuzz_$t" $(flags_for "$t") -runs=0 "$seeds/$t" 2>&1 | tail -n 1
    done ;;
  --merge)
    t=${2:?target}
    build_targets "$t"
    # shellcheck disable=SC2046
    "$build/tests/fuzz/jt_fuzz_$t" $(flags_for "$t") -merge=1 "$seeds/$t" "$build/corpus/$t" ;;
  --all)
    seconds=${2:?seconds}
    shift 2
    mapfile -t all < <(targets)
    build_targets "${all[@]}"
    for t in "${all[@]}"; do run_target "$t" "$seconds" "$@"; done ;;
  *)
    t=$1 seconds=${2:?seconds}
    shift 2
    [[ -d $seeds/$t ]] || { echo "no such target: $t (see --list)" >&2; exit 2; }
    build_targets "$t"
    run_target "$t" "$seconds" "$@" ;;
esac
