#!/usr/bin/env python3
"""Prints the folder-to-folder include graph of game/ and checks it against the layer order.

A folder is a first-level folder of game/ (game/core/ui belongs to core). The order is read from
game/CMakeLists.txt: each `kestrel_game_layer(FOLDER DEPS folder...)` names a folder and the
folders it builds on, so a folder may include itself and whatever its declared dependencies reach, nothing
else. `--order "util content core gameplay,lobby flow"` checks against an order given by hand
instead (bottom first; folders joined by a comma are peers and may not include each other).

    scripts/include-graph.py            the graph, the arrows against the order, the cycles
    scripts/include-graph.py --check    the same, exiting 1 when an include goes against the order
"""
import argparse
import os
import re
import sys
from collections import defaultdict

LOOKUP = re.compile(r"\b(\w+)::Instance\b")
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"')
LAYER = re.compile(r"kestrel_game_layer\(\s*(\w+)([^)]*)\)", re.S)


def sources(game_dir):
    for root, _, names in os.walk(game_dir):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(root, name)
                yield os.path.relpath(path, game_dir).replace(os.sep, "/")


def folder_of(relative):
    return relative.split("/", 1)[0] if "/" in relative else "."


def unit_of(relative):
    return os.path.splitext(relative)[0]


def read_includes(game_dir):
    """(file, line number, included file) for every include of a game header."""
    found = []
    for relative in sources(game_dir):
        with open(os.path.join(game_dir, relative), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match:
                    found.append((relative, number, match.group(1)))
    return found


def count_lookups(game_dir):
    """type -> how often game/ reaches for `Type::Instance` (the pointer or the call)."""
    counts = defaultdict(int)
    for relative in sources(game_dir):
        with open(os.path.join(game_dir, relative), encoding="utf-8", errors="replace") as text:
            for line in text:
                if line.lstrip().startswith("//"):
                    continue
                for match in LOOKUP.finditer(line):
                    counts[match.group(1)] += 1
    return counts


def declared_layers(cmake_file):
    """folder -> the folders it may include (itself and everything its dependencies reach)."""
    with open(cmake_file, encoding="utf-8") as text:
        body = re.sub(r"#.*", "", text.read())
    direct = {}
    for name, rest in LAYER.findall(body):
        words, deps, section = rest.split(), [], None
        for word in words:
            if word.isupper():
                section = word
            elif section == "DEPS":
                deps.append(word)
        direct[name] = deps
    allowed = {}

    def reach(name, trail=()):
        if name in allowed:
            return allowed[name]
        if name in trail:
            sys.exit(f"include-graph: the layers in {cmake_file} depend on each other in a circle: "
                     + " -> ".join(trail + (name,)))
        seen = {name}
        for dep in direct.get(name, []):
            if dep not in direct:
                sys.exit(f"include-graph: {cmake_file}: {name} depends on {dep}, which is no layer")
            seen |= reach(dep, trail + (name,))
        allowed[name] = seen
        return seen

    for name in direct:
        reach(name)
    return allowed


def order_from_text(order):
    """"a b,c d" -> each folder may include itself and the folders of the ranks below it."""
    ranks = [rank.split(",") for rank in order.split()]
    allowed = {}
    below = set()
    for rank in ranks:
        for folder in rank:
            allowed[folder] = below | {folder}
        below = below | set(rank)
    return allowed


def strongly_connected(nodes, edges):
    """Tarjan's components, iteratively (the file graph is deep enough to matter)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return result


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=root, help="the repository (default: this script's)")
    parser.add_argument("--order", help="check against this order instead of game/CMakeLists.txt")
    parser.add_argument("--check", action="store_true", help="exit 1 on an include against the order")
    args = parser.parse_args()

    game_dir = os.path.join(args.root, "game")
    includes = read_includes(game_dir)
    if args.order:
        allowed = order_from_text(args.order)
    else:
        allowed = declared_layers(os.path.join(game_dir, "CMakeLists.txt"))

    arrows = defaultdict(list)  # (from folder, to folder) -> [(file, line, included)]
    file_edges = defaultdict(set)
    for relative, number, included in includes:
        # A type's header and source are one unit: a .cpp that includes a header which (through
        # its own .cpp) includes the first type's header is the cycle that matters.
        file_edges[unit_of(relative)].add(unit_of(included))
        source, target = folder_of(relative), folder_of(included)
        if source != target:
            arrows[(source, target)].append((relative, number, included))

    folders = sorted({folder_of(f) for f in sources(game_dir)})
    unplaced = [f for f in folders if f not in allowed and f != "."]
    against = {pair: lines for pair, lines in arrows.items()
               if pair[0] not in allowed or pair[1] not in allowed[pair[0]]}

    print("folder-to-folder includes of game/ (from -> to: include lines)")
    for (source, target), lines in sorted(arrows.items()):
        mark = "  AGAINST THE ORDER" if (source, target) in against else ""
        print(f"  {source:>9} -> {target:<9} {len(lines):4}{mark}")
    both_ways = sorted({tuple(sorted(p)) for p in arrows if (p[1], p[0]) in arrows})
    folder_cycles = strongly_connected(folders, {s: {t for (a, t) in arrows if a == s} for s in folders})
    file_cycles = strongly_connected(sorted(file_edges), file_edges)
    largest = max(file_cycles, key=len, default=[])

    print(f"folders: {len(folders)}; folder-to-folder arrows: {len(arrows)}; "
          f"against the order: {len(against)}")
    print(f"folder pairs including each other both ways: {len(both_ways)}"
          + "".join(f"\n  {a} <-> {b}" for a, b in both_ways))
    print(f"folder cycles: {len(folder_cycles)}"
          + "".join(f"\n  {' '.join(c)}" for c in folder_cycles))
    print(f"type include cycles (a header with its source): {len(file_cycles)}; "
          f"largest spans {len(largest)} types"
          + "".join(f"\n  {f}" for f in largest))
    lookups = count_lookups(game_dir)
    print(f"::Instance lookups in game/: {sum(lookups.values())} ("
          + ", ".join(f"{name} {n}" for name, n in sorted(lookups.items(), key=lambda i: (-i[1], i[0])))
          + ")")
    if unplaced:
        print("folders in no layer: " + " ".join(unplaced))

    if args.check and (against or unplaced):
        print("\ninclude-graph: includes against the layer order of game/CMakeLists.txt:", file=sys.stderr)
        for pair in sorted(against):
            for relative, number, included in against[pair]:
                print(f"  game/{relative}:{number}: includes game/{included} "
                      f"({pair[0]} may not include {pair[1]})", file=sys.stderr)
        for folder in unplaced:
            print(f"  game/{folder}/ is in no layer of game/CMakeLists.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
