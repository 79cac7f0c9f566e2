#!/usr/bin/env bash
# Shared set-up of play.sh and test.sh: install the Debian packages Kestrel needs when any
# is missing, then configure and build into build/. Sourced, not run.
set -euo pipefail

KESTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KESTREL_BUILD="${KESTREL_BUILD:-$KESTREL_ROOT/build}"

KESTREL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsndfile1-dev libsqlite3-dev libzip-dev sqlite3 libcurl4-openssl-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libcpp-httplib-dev libkissfft-dev librubberband-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei sox libsox-fmt-all xvfb xauth xdotool x11-utils openbox imagemagick clang-format
)
# Only scripts/fuzz.sh needs these (libFuzzer comes with clang).
KESTREL_FUZZ_PACKAGES=(clang)

kestrel_install_packages() {
  local missing=()
  for pkg in "${KESTREL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return
  fi
  echo "kestrel: installing ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# Configures build/ (arguments go to cmake) and builds everything: the game, its tools, the
# tests and the benchmarks (test.sh).
kestrel_build() {
  cmake -S "$KESTREL_ROOT" -B "$KESTREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$KESTREL_BUILD" -j "$(nproc)"
}

# The same, but only what the game needs to run (play.sh): the kestrel program and the
# catalogue audio its songs play, made by the songsmith tool. No tests or benchmarks.
kestrel_build_game() {
  cmake -S "$KESTREL_ROOT" -B "$KESTREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$KESTREL_BUILD" -j "$(nproc)" --target kestrel
}
