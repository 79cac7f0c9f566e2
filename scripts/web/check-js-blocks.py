#!/usr/bin/env python3
"""Checks the JavaScript written inside C++ sources (EM_ASM and EM_JS blocks).

The C++ formatter does not know JavaScript and rewrites it (`===` became `== =` once, which broke
the page's link in the compiler's JavaScript step). So every block must sit between
`// clang-format off` and `// clang-format on`, and, where node is installed, every block's body
must parse as JavaScript. Usage: check-js-blocks.py [FILE...] (default: every C++ source of the
repository).
"""
import os
import re
import shutil
import subprocess
import sys

MACRO = re.compile(r"\b(?:MAIN_THREAD_)?(?:ASYNC_)?EM_ASM(?:_INT|_DOUBLE|_PTR)?\s*\(|\bEM_JS\s*\(")
FOLDERS = ("app", "engine", "sdk", "game", "tools", "bench", "tests")


def block_body(text, start):
    """The text between the braces of the block whose macro starts at `start`, and its end."""
    depth, i, body_start = 0, text.index("{", start), None
    quote = None
    while i < len(text):
        c = text[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"`":
            quote = c
        elif c == "{":
            depth += 1
            if body_start is None:
                body_start = i + 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return text[body_start:i], i
        i += 1
    raise ValueError("unclosed block")


def guarded(text, offset):
    """Whether `offset` lies in a region the formatter leaves alone."""
    before = text[:offset]
    off, on = before.rfind("// clang-format off"), before.rfind("// clang-format on")
    return off > on


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    files = sys.argv[1:]
    if not files:
        for folder in FOLDERS:
            for dirpath, _, names in os.walk(os.path.join(root, folder)):
                files += [os.path.join(dirpath, n) for n in sorted(names) if n.endswith((".cpp", ".h"))]
    problems, blocks = [], []
    for path in files:
        text = open(path, encoding="utf-8").read()
        for m in MACRO.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            where = f"{os.path.relpath(path, root)}:{line}"
            try:
                body, _ = block_body(text, m.end())
            except ValueError as e:
                problems.append(f"{where}: {e}")
                continue
            if not guarded(text, m.start()):
                problems.append(f"{where}: JavaScript block outside // clang-format off ... on")
            blocks.append((where, body))
    node = shutil.which("node")
    if node and blocks:
        # Each body as a function's: `$0`-style arguments are plain names to the parser.
        script = "const bodies = JSON.parse(require('fs').readFileSync(0, 'utf8'));\n" \
                 "for (const [where, body] of bodies) {\n" \
                 "  try { new Function(body); } catch (e) { console.log(where + ': ' + e.message); }\n" \
                 "}\n"
        import json
        out = subprocess.run([node, "-e", script], input=json.dumps(blocks), capture_output=True, text=True,
                             check=True).stdout
        problems += [f"{line}: not valid JavaScript" for line in out.splitlines()]
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print(f"js-blocks: {len(blocks)} JavaScript blocks are guarded from the formatter"
          + (" and parse" if node else " (node missing: not parsed)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
