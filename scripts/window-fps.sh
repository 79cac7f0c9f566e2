#!/usr/bin/env bash
# How steady a battle runs in a window: plays one battle with the perfect bot in the game's
# default window under Xvfb (software GL, no GPU) with a fresh save, and prints the distribution of
# the frame-to-frame times while the battle ran (--frame-times) with the load average of the
# machine before and after, so that runs on a shared machine can be told apart.
#   scripts/window-fps.sh [--build DIR] [--song ID] [--difficulty D] [--keep FILE]
# --keep writes the frame times (ms, one a line) to FILE as well.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
song="Tolvane"
difficulty="HARD"
keep=""
while (($#)); do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --song) song="$2"; shift 2 ;;
    --difficulty) difficulty="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--song ID] [--difficulty D] [--keep FILE]" >&2; exit 2 ;;
  esac
done
command -v xvfb-run >/dev/null || { echo "window-fps: xvfb-run is not installed" >&2; exit 1; }
[[ -x "$build/kestrel" ]] || { echo "window-fps: no $build/kestrel (build it first)" >&2; exit 1; }

work="$(mktemp -d /tmp/kestrel-window-fps.XXXXXX)"
trap 'rm -rf "$work"' EXIT
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s '-screen 0 1280x1024x24' "$build/kestrel" --assets "$root/assets" --data-dir "$work/data" \
  --play "$song" --difficulty "$difficulty" --bot perfect --frame-times "$work/times.txt" \
  > "$work/result.json" 2> "$work/log.txt" || { tail -n 20 "$work/log.txt" >&2; exit 1; }
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"
[[ -s "$work/times.txt" ]] || { echo "window-fps: no frame times were written" >&2; exit 1; }
[[ -n "$keep" ]] && cp "$work/times.txt" "$keep"
python3 - "$work/times.txt" "$song $difficulty" "$load_before" "$load_after" <<'PY'
import sys
times = sorted(float(line) for line in open(sys.argv[1]) if line.strip())
n = len(times)
mean = sum(times) / n
at = lambda share: times[min(n - 1, int(share * n))]
late = sum(1 for t in times if t > 1000 / 60 * 1.5)
print(f"{sys.argv[2]}: {n} frames, {1000 / mean:.1f} fps; ms mean {mean:.2f}, p50 {at(0.5):.2f}, "
      f"p90 {at(0.9):.2f}, p99 {at(0.99):.2f}, max {times[-1]:.1f}; over 25 ms: {late} ({100 * late / n:.1f} %)")
print(f"load average before {sys.argv[3]}, after {sys.argv[4]}")
PY
