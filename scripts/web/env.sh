# Shared settings of the browser build's scripts. Sourced, not run.
KESTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KESTREL_WEB="${KESTREL_WEB_BUILD:-$KESTREL_ROOT/build-web}"
KESTREL_WEB_DEPS="$KESTREL_WEB/deps"
KESTREL_WEB_PACKAGES=(emscripten chromium tcl nodejs node-acorn dpkg-dev python3 build-essential cmake ninja-build
                      nlohmann-json3-dev libfmt-dev libcli11-dev fonts-dejavu-core fonts-wqy-microhei sox libsox-fmt-all)

# Debian's emscripten keeps a frozen cache inside the package; a writable copy lets it build the
# system libraries a build asks for (an empty EM_FROZEN_CACHE reads as false).
export EM_CACHE="$KESTREL_WEB/emcache"
export EM_FROZEN_CACHE=
# The compiler's JavaScript steps need Debian's node modules (acorn), wherever node came from.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# KESTREL_WEB_JOBS caps the build's parallel jobs (default: every core) on a shared machine.
kestrel_web_jobs() { echo "${KESTREL_WEB_JOBS:-$(nproc)}"; }

kestrel_web_install_packages() {
  local missing=()
  for pkg in "${KESTREL_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  ((${#missing[@]} == 0)) && return
  echo "web: installing ${missing[*]}"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

kestrel_web_cache() {
  if [[ ! -d "$EM_CACHE/sysroot" ]]; then
    mkdir -p "$EM_CACHE"
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
  fi
}
