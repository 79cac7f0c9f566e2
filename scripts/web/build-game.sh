#!/usr/bin/env bash
# Builds the game for the browser into build-web/game (kestrel.html, .js, .wasm, .data), after
# the libraries (build-deps.sh) and the generated song audio (made by the desktop build's tool).
set -euo pipefail
source "$(dirname "$0")/env.sh"
if [[ ! -d "$KESTREL_ROOT/assets/generated" ]]; then
  echo "web: making the songs' audio with the desktop build first"
  source "$KESTREL_ROOT/scripts/setup.sh"
  kestrel_install_packages
  cmake -S "$KESTREL_ROOT" -B "$KESTREL_ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$KESTREL_ROOT/build" -j "$(kestrel_web_jobs)" --target catalogue_audio
fi
"$KESTREL_ROOT/scripts/web/build-deps.sh"
python3 "$KESTREL_ROOT/scripts/web/pack-assets.py" "$KESTREL_ROOT/assets" "$KESTREL_WEB/pack"
emcmake cmake -S "$KESTREL_ROOT" -B "$KESTREL_WEB/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKESTREL_WEB_DEPS="$KESTREL_WEB_DEPS" -DKESTREL_WEB_ASSETS="$KESTREL_WEB/pack" >"$KESTREL_WEB/game-configure.log" 2>&1 ||
  { cat "$KESTREL_WEB/game-configure.log" >&2; exit 1; }
cmake --build "$KESTREL_WEB/game" -j "$(kestrel_web_jobs)" --target kestrel
# Compressed copies for the server to send a browser that accepts them, remade when the file is newer.
for file in "$KESTREL_WEB/game"/kestrel.{wasm,js,worker.js,data}; do
  if [[ -f "$file" && ! "$file.gz" -nt "$file" ]]; then gzip -6 -k -f "$file"; fi
done
echo "web: page built in $KESTREL_WEB/game"
