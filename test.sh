#!/usr/bin/env bash
# Builds Kestrel (installing what it needs) and runs the whole test suite through ctest.
# KESTREL_SANITIZE=1 builds with ASan and UBSan into build-asan instead and runs the suite there
# (extra arguments go to ctest, e.g. `-R 'test_(engine|game)_'` for a subset).
set -euo pipefail
if [[ "${KESTREL_SANITIZE:-0}" == 1 ]]; then
  KESTREL_NORMAL_BUILD="${KESTREL_BUILD:-$(cd "$(dirname "$0")" && pwd)/build}"
  export KESTREL_BUILD="${KESTREL_ASAN_BUILD:-$(cd "$(dirname "$0")" && pwd)/build-asan}"
fi
source "$(dirname "$0")/scripts/setup.sh"
kestrel_install_packages
if [[ "${KESTREL_SANITIZE:-0}" == 1 ]]; then
  # The catalogue audio is made by the normal build's tool (a sanitized one would be slow and
  # would rewrite the shared files); make it there first when it is missing.
  if [[ ! -d "$KESTREL_ROOT/assets/generated" ]]; then
    cmake -S "$KESTREL_ROOT" -B "$KESTREL_NORMAL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$KESTREL_NORMAL_BUILD" -j "$(nproc)" --target catalogue_audio
  fi
  kestrel_build -DKESTREL_SANITIZE=ON -DKESTREL_BENCHMARKS=OFF -DKESTREL_GENERATE_AUDIO=OFF
  # The software GL driver the window tests get under Xvfb frees with the wrong call inside its
  # own JIT, and the X and GL libraries leak and are unloaded before the leak check can name them;
  # so processes under xvfb-run skip those two checks (a wrapper first on PATH), everything else
  # keeps them.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  real_xvfb="$(command -v xvfb-run || true)"
  if [[ -n "$real_xvfb" ]]; then
    mkdir -p "$KESTREL_BUILD/sanitizer-bin"
    printf '#!/bin/sh\nASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:alloc_dealloc_mismatch=0" exec %s "$@"\n' \
      "$real_xvfb" > "$KESTREL_BUILD/sanitizer-bin/xvfb-run"
    chmod +x "$KESTREL_BUILD/sanitizer-bin/xvfb-run"
    export PATH="$KESTREL_BUILD/sanitizer-bin:$PATH"
  fi
else
  kestrel_build
fi
cd "$KESTREL_BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
