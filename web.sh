#!/usr/bin/env bash
# Builds Kestrel for the browser (installing what it needs; the libraries are built once from
# Debian's sources into build-web/) and serves the page on a local port: open the printed address
# on a desktop browser. Arguments: [PORT] (default 8080) [--bind ADDRESS] (default 127.0.0.1)
# [--https]. For a phone on the same network: ./web.sh --https serves over TLS with a certificate
# made on the spot, on every interface, and prints this machine's address to open (browsers run the
# game from plain http only on localhost).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/web/env.sh"
kestrel_web_install_packages
"$root/scripts/web/build-game.sh"
exec python3 "$root/scripts/web/serve.py" "$KESTREL_WEB/game" "$@"
