#!/usr/bin/env bash
# The browser build's test: builds the page and plays it in headless Chromium
# (tests/web/play_in_browser.mjs, which serves it with serve.py on free local ports). Exits 77 (skipped) with a message where
# emscripten, Chromium or node is missing. Screenshots and figures go to build-web/test-out.
# --when-asked (how ctest runs it): skipped too unless KESTREL_WEB_TEST=1, since it takes minutes.
set -euo pipefail
if [[ "${1:-}" == --when-asked && "${KESTREL_WEB_TEST:-0}" != 1 ]]; then
  echo "web test skipped: it builds the browser page and plays a battle in Chromium (minutes); set KESTREL_WEB_TEST=1 to run it"
  exit 77
fi
source "$(dirname "$0")/env.sh"
for tool in emcc em++ node npm python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "web test skipped: $tool is not installed (./web.sh installs what the browser build needs)"
    exit 77
  fi
done
if ! command -v chromium >/dev/null && [[ -z "${KESTREL_CHROMIUM:-}" ]]; then
  echo "web test skipped: chromium is not installed (./web.sh installs it)"
  exit 77
fi
"$KESTREL_ROOT/scripts/web/build-game.sh"

# The browser driver, from the npm registry, once (it uses the machine's Chromium).
driver="$KESTREL_WEB/driver"
if [[ ! -d "$driver/node_modules/playwright-core" ]]; then
  mkdir -p "$driver"
  cp "$KESTREL_ROOT/tests/web/package.json" "$driver/"
  (cd "$driver" && npm install --no-audit --no-fund --silent)
fi
cp "$KESTREL_ROOT/tests/web/play_in_browser.mjs" "$driver/"

out="$KESTREL_WEB/test-out"
rm -rf "$out"
mkdir -p "$out"
node "$driver/play_in_browser.mjs" "$KESTREL_WEB/game" "$KESTREL_ROOT/scripts/web/serve.py" "$out"
