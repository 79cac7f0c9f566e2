#!/usr/bin/env bash
# Builds the game (installing what it needs; not the tests, which test.sh builds) and starts it;
# arguments go to the game.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kestrel_install_packages
kestrel_build_game
exec "$KESTREL_BUILD/kestrel" "$@"
