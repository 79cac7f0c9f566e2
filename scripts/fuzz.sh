#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (every library instrumented, with
# ASan and UBSan) and runs each on its seed corpus for a chosen time, several at once.
#
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]    default: 600 s, every target in tests/fuzz
#   FUZZ_JOBS=6 (targets at once)  FUZZ_BUILD_JOBS=8  KESTREL_FUZZ_BUILD=DIR (default build-fuzz)
#
# The committed seeds in tests/fuzz/corpus/<target> are only read; what the fuzzer finds goes to
# <build>/fuzz-corpus/<target>, crashes to <build>/fuzz-logs/<target>-crash-*, its output to
# <build>/fuzz-logs/<target>.log. Ends with one line per target: result, executions and the
# coverage (cov, ft) of libFuzzer's last report; exits 1 when any target failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
KESTREL_PACKAGES+=("${KESTREL_FUZZ_PACKAGES[@]}")
kestrel_install_packages

seconds="${1:-600}"
shift || true
build="${KESTREL_FUZZ_BUILD:-$KESTREL_ROOT/build-fuzz}"
targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in "$KESTREL_ROOT"/tests/fuzz/corpus/*/; do targets+=("$(basename "$source")"); done
fi

CC=clang CXX=clang++ cmake -S "$KESTREL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTREL_FUZZ=ON -DKESTREL_BENCHMARKS=OFF -DKESTREL_GENERATE_AUDIO=OFF >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]}"

logs="$build/fuzz-logs"
mkdir -p "$logs"
run() {
  local target="$1"
  local rc=0
  mkdir -p "$build/fuzz-corpus/$target"
  # Deep nesting needs long inputs: the default length cap (the longest seed) is kept at 64 KB or more.
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$logs/$target-" \
    "$build/fuzz-corpus/$target" "$KESTREL_ROOT/tests/fuzz/corpus/$target" >"$logs/$target.log" 2>&1 || rc=$?
  echo "$rc" >"$logs/$target.rc"
}
for target in "${targets[@]}"; do
  rm -f "$logs/$target.rc"
  while (($(jobs -rp | wc -l) >= ${FUZZ_JOBS:-6})); do wait -n || true; done
  run "$target" &
done
wait

failed=0
printf '%-24s %-7s %14s %8s %8s\n' target result executions cov ft
for target in "${targets[@]}"; do
  result=ok
  if [[ "$(cat "$logs/$target.rc" 2>/dev/null)" != 0 ]]; then
    result=FAILED
    failed=1
  fi
  log="$logs/$target.log"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  last="$(grep -E '^#[0-9]+' "$log" | tail -1)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  printf '%-24s %-7s %14s %8s %8s\n' "$target" "$result" "${execs:-?}" "${cov:-?}" "${ft:-?}"
done
exit "$failed"
