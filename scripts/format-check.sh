#!/usr/bin/env bash
# Checks that every C++ source is written as clang-format writes it with the root .clang-format.
# The check is enforced once the file .clang-format-enforced exists at the root (added by the
# commit that formats the whole tree); until then it names how many files differ and exits 77,
# which ctest reports as skipped.
#   scripts/format-check.sh          check (enforced or not, as above)
#   scripts/format-check.sh --fix    format every source in place
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null; then
  echo "format-check: $format is not installed (Debian: apt-get install clang-format)" >&2
  exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
else
  mapfile -t files < <(find app bench engine game sdk tests tools -name '*.h' -o -name '*.cpp' | sort)
fi

if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$format" -i
  exit 0
fi

# One file a run, so that parallel runs' messages cannot mix; each differing file prints its name.
mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" {} |
  sort)
if ((${#differing[@]} == 0)); then
  echo "format-check: all ${#files[@]} sources are formatted"
  exit 0
fi
if [[ ! -e .clang-format-enforced ]]; then
  echo "format-check: ${#differing[@]} of ${#files[@]} sources differ from clang-format; not enforced yet" \
       "(the tree's one format commit adds .clang-format-enforced)"
  exit 77
fi
echo "format-check: these sources are not as clang-format writes them (scripts/format-check.sh --fix):" >&2
printf '  %s\n' "${differing[@]}" >&2
exit 1
