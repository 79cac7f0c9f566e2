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
# What makes the page installable and playable offline: its manifest and service worker, and the
# icons, made from the boy's own picture (a maskable one keeps him inside the middle 80 %).
game="$KESTREL_WEB/game"
cp -p "$KESTREL_ROOT/web/manifest.webmanifest" "$KESTREL_ROOT/web/service-worker.js" "$game/"
icon="$KESTREL_ROOT/assets/icons/boy_song.png"
for size in 192 512; do
  [[ "$game/icon-$size.png" -nt "$icon" ]] ||
    convert "$icon" -filter Lanczos -resize "${size}x${size}" -strip "$game/icon-$size.png"
done
[[ "$game/icon-maskable-512.png" -nt "$icon" ]] ||
  convert -size 512x512 xc:'#0d0820' \( "$icon" -filter Lanczos -resize 400x400 \) -gravity center -composite \
    -strip "$game/icon-maskable-512.png"
# Compressed copies for the server to send a browser that accepts them, remade when the file is newer.
for file in "$KESTREL_WEB/game"/kestrel.{wasm,js,worker.js,data}; do
  if [[ -f "$file" && ! "$file.gz" -nt "$file" ]]; then gzip -6 -k -f "$file"; fi
done
echo "web: page built in $KESTREL_WEB/game"
