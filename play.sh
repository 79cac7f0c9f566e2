#!/usr/bin/env bash
# Builds Kestrel (installing what it needs) and starts the game; arguments go to the game.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kestrel_install_packages
kestrel_build
exec "$KESTREL_BUILD/kestrel" "$@"
