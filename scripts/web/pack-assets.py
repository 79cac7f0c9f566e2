#!/usr/bin/env python3
"""Mirrors the game's assets into the folder the browser page packs.

Everything is copied as it is, except the songs' two tracks, which a page downloads before it
can play: they are encoded again at a lower Vorbis quality (same format, rate, channels and
length, so the game reads them as it reads the desktop's). A file is redone only when its source
changed; files whose source is gone are removed. The folder's manifest (one line per file: path,
size, source time) is rewritten only when something changed, so the page is linked again exactly
then. Usage: pack-assets.py ASSETS_DIR PACK_DIR [--song-quality Q]
"""
import argparse
import os
import shutil
import subprocess
import sys

SKIPPED_SUFFIXES = (".md",)


def is_song_track(relative):
    parts = relative.split(os.sep)
    return len(parts) == 4 and parts[0] == "generated" and parts[1] == "songs" and parts[3].endswith(".ogg")


def recode(source, target, quality):
    # Written beside the target first, so a failed run never leaves a half file that looks done.
    partial = target + ".partial.ogg"
    result = subprocess.run(["sox", "-V1", source, "-C", str(quality), partial], capture_output=True, text=True)
    if result.returncode != 0:
        if os.path.exists(partial):
            os.remove(partial)
        raise RuntimeError(f"sox could not encode {source}: {result.stderr.strip()}")
    os.replace(partial, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("assets")
    parser.add_argument("pack")
    parser.add_argument("--song-quality", type=float, default=1.0,
                        help="Vorbis quality of the songs' tracks in the page (-1..10; the desktop's are 4.5)")
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(args.assets, "generated", "songs")):
        print(f"pack-assets: {args.assets} has no generated songs (build catalogue_audio first)", file=sys.stderr)
        return 1
    os.makedirs(args.pack, exist_ok=True)
    manifest_path = os.path.join(args.pack, "manifest.txt")
    old_manifest = open(manifest_path).read() if os.path.exists(manifest_path) else ""
    recorded = {}
    for line in old_manifest.splitlines():
        path, _, stamp = line.rpartition(" ")
        recorded[path.rpartition(" ")[0]] = stamp

    wanted = set()
    lines = []
    recoded = copied = 0
    for folder, dirs, files in os.walk(args.assets):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SKIPPED_SUFFIXES):
                continue
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, args.assets)
            target = os.path.join(args.pack, relative)
            song = is_song_track(relative)
            # The stamp names what the packed file was made from: the source's time and size, and
            # for a song the quality it was encoded at.
            info = os.stat(source)
            stamp = f"{info.st_mtime_ns}:{info.st_size}" + (f":q{args.song_quality}" if song else "")
            wanted.add(relative)
            if recorded.get(relative) != stamp or not os.path.exists(target):
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if song:
                    recode(source, target, args.song_quality)
                    recoded += 1
                else:
                    shutil.copyfile(source, target)
                    copied += 1
            lines.append(f"{relative} {os.path.getsize(target)} {stamp}")

    for folder, dirs, files in os.walk(args.pack, topdown=False):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, args.pack)
            if relative != "manifest.txt" and relative not in wanted:
                os.remove(path)
        if folder != args.pack and not os.listdir(folder):
            os.rmdir(folder)

    manifest = "".join(line + "\n" for line in lines)
    if manifest != old_manifest:
        with open(manifest_path + ".partial", "w") as f:
            f.write(manifest)
        os.replace(manifest_path + ".partial", manifest_path)
    total = sum(int(line.rsplit(" ", 2)[1]) for line in lines)
    print(f"pack-assets: {len(lines)} files, {total / 1e6:.1f} MB ({recoded} songs' tracks encoded, {copied} copied)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
