#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of battles and purchases, over and over, on one
save, and checks after every run that the save is whole and kept everything the game had
acknowledged. Not part of CI: it runs for many minutes.

    scripts/kill-loop.py [--kills 500] [--build build] [--seed 1] [--keep DIR]

What counts as acknowledged: a write the game told the outside it had made.
  * A battle prints one JSON line when it has come back to the lobby; with "saved": true its
    goldAfter and bestScore are on disk, and its play was counted when the battle started.
  * A purchase run (the +10K development button, then a skin bought with gold) exits 0 once its
    clicks have been handled; what --dump-prefs shows after it is acknowledged.
After every run, killed or not, the script opens the save with --dump-prefs and checks:
  * the save is not damaged (no "damaged" line, nothing moved aside);
  * nothing acknowledged is lost: gold after a finished run equals what it reported, an owned skin
    or song stays owned, a best score and a play count never go down, and the plays counted are
    at least the battles that finished.
Exit status 0 when every check held; the figures are printed at the end.
"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SONGS = ["Tutorial", "Tolvane", "Brasquet"]
DIFFICULTIES = ["EASY", "NORMAL", "HARD"]
BOTS = ["perfect", "perfect", "good", "random"]
SHOP_ITEM = "ShopCharacter/ContentBoy/Pages/Page_1/Grid/Item_{}/BtnCoin"


class Loop:
    def __init__(self, args):
        self.binary = (ROOT / args.build / "kestrel").resolve()
        self.assets = ROOT / "assets"
        self.data = Path(args.keep or tempfile.mkdtemp(prefix="kestrel-kill-loop-"))
        self.rng = random.Random(args.seed)
        self.kills_wanted = args.kills
        self.kills = self.finished = self.battles_finished = self.purchases_finished = 0
        self.runs = 0
        self.problems = []
        self.plays_acknowledged = 0
        # The acknowledged state: what nothing may take back.
        self.gold = None          # after the last finished run; None once a killed run may have moved it
        self.owned = set()        # keys of owned skins and songs
        self.best = {}            # song record key -> best scores
        self.played = {}          # song record key -> play count
        self.last_duration = {"battle": 3.0, "purchase": 3.0}

    def command(self, *extra):
        return [str(self.binary), "--headless", "--assets", str(self.assets), "--data-dir", str(self.data),
                "--seed", str(self.rng.randrange(1 << 30)), *extra]

    def battle(self):
        song, diff, bot = self.rng.choice(SONGS), self.rng.choice(DIFFICULTIES), self.rng.choice(BOTS)
        return "battle", self.command("--play", song, "--difficulty", diff, "--bot", bot)

    def purchase(self):
        item = self.rng.randint(1, 5)
        return "purchase", self.command("--dev", "--seconds", "10.5",
                                        "--click", "Lobby/TopBar/BtnHack1000", "--at", "7",
                                        "--click", "Lobby/Buttons/BtnSkin", "--at", "8",
                                        "--click", SHOP_ITEM.format(item), "--at", "9.5")

    def dump(self):
        out = subprocess.run([str(self.binary), "--dump-prefs", "--data-dir", str(self.data)],
                             capture_output=True, text=True, timeout=60)
        if "damaged" in out.stderr or out.returncode != 0:
            self.problems.append(f"run {self.runs}: the save did not open cleanly: {out.stderr.strip()}")
        if any(".damaged-" in p.name for p in self.data.iterdir()):
            self.problems.append(f"run {self.runs}: a damaged save was moved aside")
        try:
            return dict(json.loads(out.stdout))
        except (ValueError, KeyError, TypeError) as error:
            self.problems.append(f"run {self.runs}: --dump-prefs printed no store ({error})")
            return {}

    def check(self, prefs, kind, finished, result):
        def value(key, default=0):
            entry = prefs.get(key)
            return entry["value"] if entry else default

        gold = int(value("GOLD"))
        if finished and kind == "battle" and result is not None:
            if not result.get("saved", False):
                self.problems.append(f"run {self.runs}: a finished battle says it was not saved")
            elif gold != result["goldAfter"]:
                self.problems.append(f"run {self.runs}: reported goldAfter {result['goldAfter']}, save has {gold}")
        if finished and self.gold is not None and kind == "battle" and result is not None:
            if result["goldBefore"] != self.gold:
                self.problems.append(f"run {self.runs}: started with {result['goldBefore']}, acknowledged {self.gold}")
        if gold < 0:
            self.problems.append(f"run {self.runs}: gold is negative ({gold})")
        for key in self.owned:
            owned = self.song_owned(prefs, key) if key.startswith("Data_song_") else int(value(key)) == 1
            if not owned:
                self.problems.append(f"run {self.runs}: {key} was owned and is lost")
        total_plays = 0
        for key, entry in prefs.items():
            if key.startswith("Data_song_"):
                record = json.loads(entry["value"])
                total_plays += record.get("PlayedAmount", 0)
                for field in ("ScoreEasy", "ScoreNormal", "ScoreHard"):
                    if record.get(field, 0) < self.best.get((key, field), 0):
                        self.problems.append(f"run {self.runs}: {key} {field} went down")
                if record.get("PlayedAmount", 0) < self.played.get(key, 0):
                    self.problems.append(f"run {self.runs}: {key} play count went down")
        if total_plays < self.plays_acknowledged:
            self.problems.append(f"run {self.runs}: {total_plays} plays kept, {self.plays_acknowledged} acknowledged")
        # What this run has on disk is acknowledged only when the run finished.
        if finished:
            self.gold = gold
            for key, entry in prefs.items():
                if key.startswith("DataTypeSkin") and int(entry["value"]) == 1:
                    self.owned.add(key)
                if key.startswith("Data_song_"):
                    record = json.loads(entry["value"])
                    if record.get("IsOwned"):
                        self.owned.add(key)
                    for field in ("ScoreEasy", "ScoreNormal", "ScoreHard"):
                        self.best[(key, field)] = max(self.best.get((key, field), 0), record.get(field, 0))
                    self.played[key] = max(self.played.get(key, 0), record.get("PlayedAmount", 0))
        else:
            self.gold = None

    @staticmethod
    def song_owned(prefs, key):
        entry = prefs.get(key)
        if not entry or not key.startswith("Data_song_"):
            return False
        return json.loads(entry["value"]).get("IsOwned", False)

    def run_once(self):
        kind, cmd = self.battle() if self.rng.random() < 0.6 else self.purchase()
        # Most runs are killed somewhere between start-up and their end; one in six is let finish.
        kill_at = None if self.rng.random() < 1 / 6 else self.rng.uniform(0.0, self.last_duration[kind])
        start = time.monotonic()
        process = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            out, err = process.communicate(timeout=kill_at)
            killed = False
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGKILL)
            out, err = process.communicate()
            killed = True
        self.runs += 1
        result = None
        if killed:
            self.kills += 1
        else:
            self.finished += 1
            self.last_duration[kind] = 0.7 * self.last_duration[kind] + 0.3 * (time.monotonic() - start)
            if kind == "battle":
                try:
                    result = json.loads(out.strip().splitlines()[-1])
                except (ValueError, IndexError):
                    self.problems.append(f"run {self.runs}: a finished battle printed no result: {err.strip()}")
                if result and result.get("result") in ("win", "lose"):
                    self.battles_finished += 1
                    self.plays_acknowledged += 1
            else:
                self.purchases_finished += 1
            if "damaged" in err:
                self.problems.append(f"run {self.runs}: {err.strip()}")
        self.check(self.dump(), kind, not killed, result)

    def main(self):
        if not self.binary.exists():
            sys.exit(f"no program at {self.binary}; build it first")
        started = time.monotonic()
        while self.kills < self.kills_wanted:
            self.run_once()
            if self.runs % 50 == 0:
                print(f"{self.runs} runs, {self.kills} kills, {len(self.problems)} problems", flush=True)
        for problem in self.problems[:50]:
            print("PROBLEM", problem)
        damaged = sum("damaged" in p for p in self.problems)
        print(json.dumps({"runs": self.runs, "kills": self.kills, "finished": self.finished,
                          "battlesFinished": self.battles_finished, "purchasesFinished": self.purchases_finished,
                          "playsAcknowledged": self.plays_acknowledged, "ownedAcknowledged": len(self.owned),
                          "damagedStores": damaged, "lostAcknowledgedWrites": len(self.problems) - damaged,
                          "minutes": round((time.monotonic() - started) / 60, 1), "dataDir": str(self.data)}))
        return 0 if not self.problems else 1


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=500)
    parser.add_argument("--build", default="build")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="use this data directory (kept afterwards)")
    sys.exit(Loop(parser.parse_args()).main())
