#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own sources, into
# KESTREL_WEB_DEPS (include/ and lib/; a folder of the machine's cache named after this script,
# the compiler and the sources' versions, see env.sh). Each library is built once; a stamp file
# marks it done, and one more the whole set, so a later build reads nothing else.
set -euo pipefail
source "$(dirname "$0")/env.sh"
kestrel_web_cache

P="$KESTREL_WEB_DEPS"
[[ -f "$P/.complete" ]] && exit 0
SRC="$P.src"
WORK="$KESTREL_WEB/deps-build"
mkdir -p "$SRC" "$WORK" "$P/include" "$P/lib" "$P/.built"
JOBS="$(kestrel_web_jobs)"
# Two builds on one machine (two clones, or CI beside a developer) share the folder: one builds,
# the other waits for it and finds the stamps.
exec {lock}>"$P.lock"
flock "$lock"
[[ -f "$P/.complete" ]] && exit 0

# Debian's source archive, next to the binary one the machine already uses.
ensure_deb_src() {
  if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return; fi
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "web: adding Debian's source archive to apt" >&2
  local suites
  suites="$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suites" | "${sudo[@]}" tee /etc/apt/sources.list.d/kestrel-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq >&2
}

# source_dir PACKAGE: the unpacked source of a Debian source package, fetched once. Its output is
# the folder's name alone, so whatever else it says goes to stderr.
source_dir() {
  local pkg="$1" dir
  dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "${2:-$pkg}-[0-9]*" | head -n1)"
  if [[ -z "$dir" ]]; then
    ensure_deb_src
    (cd "$SRC" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { echo "web: apt-get source $pkg failed" >&2; exit 1; }
    dir="$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "${2:-$pkg}-[0-9]*" | head -n1)"
  fi
  echo "$dir"
}

# cmake_lib NAME SOURCE_DIR [cmake args...]: configure, build and install one library.
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  [[ -f "$P/.built/$name" ]] && return
  echo "web: building $name"
  rm -rf "${WORK:?}/$name"
  if ! { emcmake cmake -S "$src" -B "$WORK/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" \
           -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread "$@" &&
         cmake --build "$WORK/$name" -j "$JOBS" && cmake --install "$WORK/$name"; } >"$WORK/$name.log" 2>&1; then
    echo "web: building $name failed; see $WORK/$name.log" >&2
    tail -n 20 "$WORK/$name.log" >&2
    exit 1
  fi
  touch "$P/.built/$name"
}

cmake_lib sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
cmake_lib freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2_DIR="$P/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# PNG through the bundled single-file decoder: no libpng or zlib to build.
image_formats=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_formats+=("-DSDL2IMAGE_$f=OFF"); done
cmake_lib sdl2_image "$(source_dir libsdl2-image)" -DSDL2_DIR="$P/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF "${image_formats[@]}"
# libogg's type-size probe cannot run compiled code in the browser's target: give it the answers.
ogg_sizes=()
for v in INT16_SIZE:2 UINT16_SIZE:2 INT32_SIZE:4 UINT32_SIZE:4 INT64_SIZE:8 SHORT_SIZE:2 INT_SIZE:4 LONG_SIZE:4 LONG_LONG_SIZE:8; do
  ogg_sizes+=("-D${v%%:*}=${v##*:}" "-DHAVE_${v%%:*}=TRUE")
done
cmake_lib ogg "$(source_dir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}" \
  -DHAVE_U_INT16_SIZE=FALSE -DHAVE_U_INT32_SIZE=FALSE
cmake_lib vorbis "$(source_dir libvorbis)"
cmake_lib flac "$(source_dir flac)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
  -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
opus_src="$(source_dir opus)"
# Debian's opus tarball leaves out the file that only picks a default build type; we give ours.
[[ -f "$opus_src/opus_buildtype.cmake" ]] || echo "# the build type comes from the caller" >"$opus_src/opus_buildtype.cmake"
cmake_lib opus "$opus_src" -DOPUS_BUILD_PROGRAMS=OFF -DOPUS_BUILD_TESTING=OFF -DOPUS_STACK_PROTECTOR=OFF
cmake_lib sndfile "$(source_dir libsndfile)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF

# SQLite: the amalgamation is made from the source tree on this machine (it needs tclsh), then
# compiled for the browser. WAL needs shared memory the browser's files lack: the store falls
# back to a rollback journal there.
if [[ ! -f "$P/.built/sqlite3" ]]; then
  echo "web: building sqlite3"
  sqlite_src="$(source_dir sqlite3)"
  mkdir -p "$WORK/sqlite3"
  (cd "$WORK/sqlite3" && "$sqlite_src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -pthread -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=1 \
    -c "$WORK/sqlite3/sqlite3.c" -o "$WORK/sqlite3/sqlite3.o"
  emar rcs "$P/lib/libsqlite3.a" "$WORK/sqlite3/sqlite3.o"
  cp "$WORK/sqlite3/sqlite3.h" "$P/include/"
  touch "$P/.built/sqlite3"
fi

# Header-only libraries, as Debian's -dev packages install them.
for dir in nlohmann fmt CLI; do
  [[ -d "$P/include/$dir" ]] || cp -r "/usr/include/$dir" "$P/include/"
done
touch "$P/.complete"
echo "web: libraries ready in $P"
