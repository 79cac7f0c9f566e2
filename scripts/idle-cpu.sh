#!/usr/bin/env bash
# What the idle lobby costs in a window: starts the game under Xvfb (software GL, no GPU) with a
# fresh save, its default settings and advertisements, closes the start-up advertisement as a
# player would, waits until the lobby's screen trace has been still for a few seconds, then reads
# the process's CPU time (utime + stime from /proc) over a window of seconds, whole and thread by
# thread, and prints it with the load average of the machine at the time.
#   scripts/idle-cpu.sh [--build DIR] [--seconds N] [--shot FILE.png] [--touch] [--win]
# --touch moves the mouse over the window just before the measurement (the lobby at its full rate
# again for a moment, then coming back to rest). --win measures the win screen instead: the
# perfect bot wins the Tutorial and then leaves the win screen alone until the measurement ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
seconds=10
shot=""
touch=0
inside=0
win=0
while (($#)); do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --shot) shot="$2"; shift 2 ;;
    --touch) touch=1; shift ;;
    --win) win=1; shift ;;
    --inside) inside=1; shift ;;
    *) echo "usage: $0 [--build DIR] [--seconds N] [--shot FILE.png] [--touch] [--win]" >&2; exit 2 ;;
  esac
done

if ((inside == 0)); then
  command -v xvfb-run >/dev/null || { echo "idle-cpu: xvfb-run is not installed" >&2; exit 1; }
  [[ -x "$build/kestrel" ]] || { echo "idle-cpu: no $build/kestrel (build it first)" >&2; exit 1; }
  args=(--build "$build" --seconds "$seconds" --inside)
  [[ -n "$shot" ]] && args+=(--shot "$shot")
  ((touch)) && args+=(--touch)
  ((win)) && args+=(--win)
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "${args[@]}"
fi

work="$(mktemp -d /tmp/kestrel-idle-cpu.XXXXXX)"
trace="$work/trace.jsonl"
game=(--trace)
# The bot looks at the win screen for longer than the measurement takes, its hands off.
((win)) && game=(--play Tutorial --difficulty EASY --bot perfect --result-wait $((seconds + 120)))
"$build/kestrel" --assets "$root/assets" --data-dir "$work/data" "${game[@]}" > "$work/out.txt" 2> "$trace" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT
win() { xdotool search --name Kestrel 2>/dev/null | head -1; }
last_line() { grep '^{' "$trace" | tail -n 1; }
give_up() { echo "idle-cpu: $1" >&2; exit 1; }
wait_for() {  # PATTERN SECONDS: until the latest trace line matches
  local i=0
  until last_line | grep -Eq "$1"; do
    kill -0 $pid 2>/dev/null || give_up "the game ended while waiting for $1"
    i=$((i + 1)); ((i > $2 * 10)) && give_up "timed out waiting for $1"
    sleep 0.1
  done
}
settle() {  # until the trace has not grown for $1 seconds
  local last="" now quiet=0
  while ((quiet < $1 * 10)); do
    now=$(wc -c < "$trace")
    if [[ "$now" == "$last" ]]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
    sleep 0.1
  done
}
click() {
  local xy
  xy=$(last_line | grep -Eo "\"$1\":\[[0-9]+,[0-9]+\]" | grep -Eo '[0-9]+,[0-9]+') || true
  [[ -n "$xy" ]] || give_up "no button $1 to click"
  xdotool mousemove --window "$(win)" "${xy%,*}" "${xy#*,}" click 1
}

if ((win)); then
  what="win screen"
  # Its popup has come in and nothing has happened for 6 s: at rest (if it rests) from 4 s on.
  wait_for '"screen":"win"' 300
  settle 6
  last_line | grep -q '"rest":true' || echo "idle-cpu: the win screen is not resting" >&2
else
what="lobby"
# The lobby (its loading screen gone), with the app-open advertisement closed when it comes.
wait_for '"screen":"lobby"|"adClose":\[' 120
for _ in 1 2 3 4 5; do
  settle 2
  last_line | grep -q '"adClose":\[' || break
  click adClose
done
wait_for '"screen":"lobby".*"ad":false' 60
# Left alone: the lobby comes to its resting pace.
wait_for '"screen":"lobby".*"ad":false.*"rest":true' 60
fi
settle 1
if ((touch)); then
  xdotool mousemove --window "$(win)" 200 400 sleep 0.2 mousemove --window "$(win)" 260 420
fi

ticks=$(getconf CLK_TCK)
# utime + stime of a /proc stat line (fields 14 and 15, counted after the command's parentheses).
cpu_of() { sed 's/^.*) //' "$1" 2>/dev/null | awk '{print $12 + $13}'; }
declare -A before names
for task in /proc/$pid/task/*; do
  tid=${task##*/}
  before[$tid]=$(cpu_of "$task/stat")
  names[$tid]=$(cat "$task/comm" 2>/dev/null || echo '?')
done
total_before=$(cpu_of /proc/$pid/stat)
start=$(date +%s.%N)
sleep "$seconds"
total_after=$(cpu_of /proc/$pid/stat)
elapsed=$(echo "$(date +%s.%N) - $start" | bc -l)
[[ -n "$shot" ]] && import -window root "$shot" 2>/dev/null
load=$(cut -d' ' -f1-3 /proc/loadavg)

percent() { echo "scale=1; 100 * $1 / $ticks / $elapsed" | bc -l; }
printf 'idle %s: %s %% of one core over %.1f s (load average %s, %d cores)\n' "$what" \
  "$(percent $((total_after - total_before)))" "$elapsed" "$load" "$(nproc)"
# Per thread, by name, busiest first; a pool of workers numbered name-0, name-1 ... (the software
# GL driver's) counts together.
declare -A by_name
for task in /proc/$pid/task/*; do
  tid=${task##*/}
  now=$(cpu_of "$task/stat")
  [[ -n "$now" ]] || continue
  name=${names[$tid]:-$(cat "$task/comm" 2>/dev/null || echo '?')}
  [[ "$name" =~ ^(.+)-[0-9]+$ ]] && name="${BASH_REMATCH[1]}-* (a pool of workers, together)"
  by_name[$name]=$((${by_name[$name]:-0} + now - ${before[$tid]:-0}))
done
for name in "${!by_name[@]}"; do
  printf '  %6s %%  %s\n' "$(percent "${by_name[$name]}")" "$name"
done | sort -rn
