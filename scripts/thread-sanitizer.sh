#!/usr/bin/env bash
# Builds the threaded parts (audio, services, battles) with ThreadSanitizer into build-tsan/ and
# runs their tests. Not part of CI (a TSan build of everything takes long); run it after changing
# anything that crosses threads. The window tests need the software GL driver under Xvfb, which
# TSan does not see into, so they are left out.
#   scripts/thread-sanitizer.sh [extra arguments for every test program, e.g. --gtest_filter=...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KESTREL_TSAN_BUILD:-build-tsan}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=thread \
      -DKESTREL_BENCHMARKS=OFF -DKESTREL_GENERATE_AUDIO=OFF
# Audio (the mixer's device thread, the decoding queue), the store and its lock, the services'
# workers, battles, and whole programs run by the program tests (the TSan build of kestrel).
PROGRAMS=(test_engine_audio test_engine_storage test_game_core test_sdk_remote test_sdk_services test_game_services
          test_scenario_services test_game_gameplay test_scenario_battle test_scenario_program kestrel)
cmake --build "$BUILD" -j "${KESTREL_JOBS:-8}" --target "${PROGRAMS[@]}"
# halt_on_error: the first race fails its program; second_deadlock_stack: both sides of a lock cycle.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export KESTREL_TEST=1
cd "$BUILD"
failed=0
for program in "${PROGRAMS[@]}"; do
    [[ $program == kestrel ]] && continue
    if tests/"$program" "$@" > "$program.tsan.log" 2>&1; then
        echo "clean   $program ($(grep -c '^\[       OK' "$program.tsan.log") tests)"
    else
        echo "FAILED  $program (see $BUILD/$program.tsan.log)"
        failed=1
    fi
done
exit $failed
