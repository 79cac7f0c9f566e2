#!/usr/bin/env python3
"""Headless start-up time: from spawning the program until its lobby is up and takes taps.

Runs `kestrel --headless --until-lobby --timings` RUNS times, each on a fresh data directory (a
player's first start, the one with the most to write) or, with --returning, all on one save that
a first untimed run made. Prints the median and the spread of the time to the lobby, of the whole
run (teardown included), of the CPU time all its threads used, and of each step the program timed,
with the machine's load average.

  scripts/startup-time.py [--build DIR | --binary FILE] [--runs N] [--returning] [--json]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_once(binary, data_dir):
    """One start-up; returns its figures in milliseconds."""
    spawned_ms = time.time() * 1000.0
    began = time.perf_counter()
    proc = subprocess.Popen(
        [binary, "--headless", "--until-lobby", "--timings", "--data-dir", data_dir,
         "--assets", os.path.join(ROOT, "assets")],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
        env=dict(os.environ, DISPLAY=""))
    stderr = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    whole_ms = (time.perf_counter() - began) * 1000.0
    proc.returncode = os.waitstatus_to_exitcode(status)
    proc.stderr = stderr
    if proc.returncode != 0:
        sys.exit(f"startup-time: the program failed ({proc.returncode}):\n{proc.stderr}")
    timings = None
    for line in proc.stderr.splitlines():
        if line.startswith('{"timings"'):
            timings = json.loads(line)["timings"]
    if timings is None:
        sys.exit(f"startup-time: no timings line on stderr:\n{proc.stderr}")
    figures = {
        "spawnToLobby": timings["lobbyAtUnixMs"] - spawned_ms,
        "wholeRun": whole_ms,
        "beforeMain": timings["startedAtUnixMs"] - spawned_ms,
        # Every thread's, the decoders' included; on a loaded machine it moves less than the wall times.
        "cpu": (usage.ru_utime + usage.ru_stime) * 1000.0,
    }
    figures.update(timings["phases"])
    return figures, timings


def spread(values):
    return f"median {statistics.median(values):7.1f}  min {min(values):7.1f}  max {max(values):7.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build directory")
    parser.add_argument("--binary", help="the program to time (default: BUILD/kestrel), e.g. an older copy")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--returning", action="store_true", help="every run on one existing save")
    parser.add_argument("--json", action="store_true", help="print the figures as one JSON object")
    args = parser.parse_args()
    binary = args.binary or os.path.join(args.build, "kestrel")
    if not os.access(binary, os.X_OK):
        sys.exit(f"startup-time: no program at {binary}; build it first")

    load_before = os.getloadavg()
    runs = []
    last = None
    with tempfile.TemporaryDirectory(prefix="kestrel-startup-") as scratch:
        shared = os.path.join(scratch, "save")
        if args.returning:
            run_once(binary, shared)
        for i in range(args.runs):
            data_dir = shared if args.returning else os.path.join(scratch, f"save-{i}")
            figures, last = run_once(binary, data_dir)
            runs.append(figures)
    load_after = os.getloadavg()

    names = list(runs[0].keys())
    summary = {name: {"median": statistics.median(r[name] for r in runs),
                      "min": min(r[name] for r in runs), "max": max(r[name] for r in runs)}
               for name in names}
    if args.json:
        print(json.dumps({"runs": args.runs, "returning": args.returning, "load": [load_before, load_after],
                          "ms": summary, "frames": last["frames"], "decodeWaits": last["decodeWaits"]}))
        return
    print(f"{args.runs} runs, {'one returning save' if args.returning else 'a fresh save each'}; "
          f"load average {load_before[0]:.2f} before, {load_after[0]:.2f} after")
    print(f"lobby at {last['simulatedSeconds']:.2f} simulated s after {last['frames']} frames; "
          f"decode waits on the main thread: {last['decodeWaits']}")
    for name in names:
        print(f"  {name:12} {spread([r[name] for r in runs])}  ms")


if __name__ == "__main__":
    main()
