# Shared settings of the browser build's scripts. Sourced, not run.
KESTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KESTREL_WEB="${KESTREL_WEB_BUILD:-$KESTREL_ROOT/build-web}"
# The libraries built from Debian's sources, and emscripten's own system libraries, are kept
# outside the clone between builds (KESTREL_WEB_CACHE; by default /var/cache/kestrel-web where it
# can be written, else under XDG_CACHE_HOME), each in a folder named after what it is built from,
# so any clone on the machine reuses them and a change to their recipe builds new ones.
if [[ -n "${KESTREL_WEB_CACHE:-}" ]]; then :
elif mkdir -p /var/cache/kestrel-web 2>/dev/null && [[ -w /var/cache/kestrel-web ]]; then
  KESTREL_WEB_CACHE=/var/cache/kestrel-web
else
  KESTREL_WEB_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/kestrel-web"
fi
# The Debian packages whose sources build-deps.sh builds (their binary packages' versions stand
# for the sources' ones, which apt can name without the source archive).
KESTREL_WEB_DEP_SOURCES=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev libogg-dev libvorbis-dev
                         libflac-dev libopus-dev libsndfile1-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev)
kestrel_web_key() {  # a short digest of the standard input
  sha256sum | cut -c1-16
}
kestrel_web_emscripten_version() {
  dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc --version 2>/dev/null | head -n1
}
kestrel_web_deps_dir() {
  local key
  key="$({ cat "$KESTREL_ROOT/scripts/web/build-deps.sh"; kestrel_web_emscripten_version
           LC_ALL=C apt-cache policy "${KESTREL_WEB_DEP_SOURCES[@]}" 2>/dev/null | grep -E '^[^ ]|Candidate'; } | kestrel_web_key)"
  echo "$KESTREL_WEB_CACHE/deps-$key"
}
KESTREL_WEB_DEPS="${KESTREL_WEB_DEPS:-$(kestrel_web_deps_dir)}"
KESTREL_WEB_PACKAGES=(emscripten chromium tcl nodejs node-acorn dpkg-dev python3 build-essential cmake ninja-build
                      nlohmann-json3-dev libfmt-dev libcli11-dev fonts-dejavu-core fonts-wqy-microhei sox libsox-fmt-all
                      imagemagick openssl)

# Debian's emscripten keeps a frozen cache inside the package; a writable copy lets it build the
# system libraries a build asks for (an empty EM_FROZEN_CACHE reads as false).
export EM_CACHE="$KESTREL_WEB_CACHE/emcache-$(kestrel_web_emscripten_version | kestrel_web_key)"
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
  if [[ ! -f "$EM_CACHE/.copied" ]]; then
    mkdir -p "$EM_CACHE"
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
    touch "$EM_CACHE/.copied"
  fi
}
