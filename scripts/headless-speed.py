#!/usr/bin/env python3
"""How many times faster than real time a headless HARD battle runs, counting the battle's part of
the process only: each round runs the program twice side by side,

  * a battle run:      kestrel --headless --play SONG --difficulty HARD
  * a start-up run:    the same command with a song the catalogue lacks, which goes through the
                       same start-up to the lobby and stops there (it exits 1, as it should),

and the battle's part is the median battle run's wall time minus the median start-up run's. The
speed is the song's music length over that. Every run has a fresh data directory, so each one is
a first start. The machine's load average is printed with the figures; on a busy machine the
wall times grow with it (a process waits for a core), so compare runs made at similar loads. The
same difference in CPU time (user and system, all the process's threads) is printed beside it:
it moves far less with the load.

    scripts/headless-speed.py [--build build] [--song NAME] [--rounds 7] [--bot perfect]

With no --song the HARD chart with the most player notes is played. Not part of CI.
"""
import argparse
import json
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NO_SUCH_SONG = "No Such Song (start-up only)"


def catalogue(program, assets):
    """(song, music seconds, HARD player notes) for every song the program lists."""
    listing = subprocess.run([program, "--assets", assets, "--list-songs"], capture_output=True, text=True)
    songs = []
    for line in listing.stdout.splitlines()[1:]:
        # category, song (may hold spaces), length "12.3s", then player notes / speed per difficulty
        m = re.match(r"^.{18} (.+?)\s+(\d+\.\d)s\s+\d+ / [\d.]+\s+\d+ / [\d.]+\s+(\d+) / [\d.]+", line)
        if m:
            songs.append((m.group(1).strip(), float(m.group(2)), int(m.group(3))))
    return songs


def timed_run(program, assets, song, bot):
    with tempfile.TemporaryDirectory(prefix="kestrel-speed-") as data:
        command = [program, "--headless", "--assets", assets, "--data-dir", data, "--play", song,
                   "--difficulty", "HARD", "--bot", bot]
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        done = subprocess.run(command, capture_output=True, text=True)
        seconds = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    result = None
    for line in done.stdout.splitlines():
        if line.startswith("{"):
            result = json.loads(line)
    return seconds, cpu, result, done


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    parser.add_argument("--song")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--bot", default="perfect")
    args = parser.parse_args()
    program = str(Path(args.build) / "kestrel")
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}; build first")

    songs = catalogue(program, args.assets)
    if not songs:
        sys.exit("the program listed no songs")
    if args.song:
        chosen = [s for s in songs if s[0] == args.song]
        if not chosen:
            sys.exit(f"no song '{args.song}' in the catalogue")
        song, length, notes = chosen[0]
    else:
        song, length, notes = max(songs, key=lambda s: s[2])

    load_before = os.getloadavg()
    battles, startups, battle_cpus, startup_cpus = [], [], [], []
    outcome = None
    for round_ in range(args.rounds):
        # Alternated, so both kinds meet the same moments of the machine's load.
        seconds, cpu, result, done = timed_run(program, args.assets, NO_SUCH_SONG, args.bot)
        if not result or result.get("result") != "error":
            sys.exit(f"the start-up run did not stop at the lobby:\n{done.stdout}{done.stderr}")
        startups.append(seconds)
        startup_cpus.append(cpu)
        seconds, cpu, result, done = timed_run(program, args.assets, song, args.bot)
        if done.returncode != 0 or not result or result.get("result") not in ("win", "lose"):
            sys.exit(f"the battle run failed (exit {done.returncode}):\n{done.stdout}{done.stderr}")
        battles.append(seconds)
        battle_cpus.append(cpu)
        summary = (result["result"], result["score"], result["misses"])
        if outcome is None:
            outcome = summary
        elif summary != outcome:
            sys.exit(f"round {round_ + 1} ended {summary}, an earlier one {outcome}: the runs differ")
    load_after = os.getloadavg()

    battle, startup = statistics.median(battles), statistics.median(startups)
    part = battle - startup
    print(f"song: {song} HARD, {notes} player notes, music {length:.1f} s; bot {args.bot}: "
          f"{outcome[0]}, score {outcome[1]}, {outcome[2]} misses")
    print(f"battle runs   (s): median {battle:.3f}  [{', '.join(f'{s:.3f}' for s in battles)}]")
    print(f"start-up runs (s): median {startup:.3f}  [{', '.join(f'{s:.3f}' for s in startups)}]")
    print(f"load average: {load_before[0]:.1f} before, {load_after[0]:.1f} after "
          f"({os.cpu_count()} cores)")
    cpu_part = statistics.median(battle_cpus) - statistics.median(startup_cpus)
    if part <= 0 or cpu_part <= 0:
        print("the battle's part is below what these runs can tell apart")
        return
    print(f"battle's part: {part * 1000:.0f} ms for {length:.1f} s of music: "
          f"{length / part:,.0f}x real time")
    print(f"in CPU time: battle runs {statistics.median(battle_cpus):.3f} s, start-up runs "
          f"{statistics.median(startup_cpus):.3f} s (medians): {cpu_part * 1000:.0f} ms, "
          f"{length / cpu_part:,.0f}x")


if __name__ == "__main__":
    main()
