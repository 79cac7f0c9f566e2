#!/usr/bin/env bash
# Builds Kestrel (installing what it needs) and runs the whole test suite through ctest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kestrel_install_packages
kestrel_build
cd "$KESTREL_BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
