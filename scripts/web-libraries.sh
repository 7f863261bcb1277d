#!/usr/bin/env bash
# Builds GMP and MPFR for WebAssembly from Debian's source packages of the versions the native
# build links (the installed libgmp-dev and libmpfr-dev), once: each is kept under
#   ~/.cache/vantrel/wasm/<source package>-<version>/  (include/, lib/)
# and reused while that version stays installed. Prints the two prefixes, GMP's first.
# Needs emscripten (emconfigure, emmake) and dpkg-dev (apt-get source); adds a deb-src entry for
# the system's own suite when apt has none.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${VANTREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel}/wasm
jobs=${VANTREL_WEB_JOBS:-$(nproc)}
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi

# The source package and version behind an installed binary package.
source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}

have_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

add_deb_src() {
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "web-libraries: adding a deb-src entry for $suite" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | "${sudo[@]}" tee /etc/apt/sources.list.d/vantrel-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -q >&2
}

# Unpacks SOURCE=VERSION into a fresh folder and prints it.
fetch_source() {
  local package=$1 version=$2 work
  have_deb_src || add_deb_src
  work=$(mktemp -d "$cache/source.XXXXXX")
  (cd "$work" && apt-get source -q --only-source "$package=$version" >&2)
  find "$work" -mindepth 1 -maxdepth 1 -type d -print -quit
}

build_gmp() {
  local prefix=$1 version=$2 source
  source=$(fetch_source gmp "$version")
  cp "$here/web/libraries/gmp-doc-Makefile.in" "$source/doc/Makefile.in" 2>/dev/null || {
    mkdir -p "$source/doc" && cp "$here/web/libraries/gmp-doc-Makefile.in" "$source/doc/Makefile.in"
  }
  (cd "$source" &&
    emconfigure ./configure --host=none --disable-assembly --enable-static --disable-shared \
      --prefix="$prefix" >&2 &&
    emmake make -j "$jobs" >&2 && emmake make install >&2)
  rm -rf "$(dirname "$source")"
}

build_mpfr() {
  local prefix=$1 version=$2 gmp=$3 source
  source=$(fetch_source mpfr4 "$version")
  (cd "$source" &&
    emconfigure ./configure --host=none --enable-static --disable-shared --with-gmp="$gmp" \
      --prefix="$prefix" >&2 &&
    emmake make -j "$jobs" >&2 && emmake make install >&2)
  rm -rf "$(dirname "$source")"
}

mkdir -p "$cache"
read -r gmp_package gmp_version < <(source_of libgmp-dev)
read -r mpfr_package mpfr_version < <(source_of libmpfr-dev)
gmp_prefix="$cache/$gmp_package-${gmp_version//:/_}"
mpfr_prefix="$cache/$mpfr_package-${mpfr_version//:/_}-on-$(basename "$gmp_prefix")"
# A prefix is complete once its library is installed: a build cut short is made again.
if [[ ! -f $gmp_prefix/lib/libgmp.a ]]; then
  rm -rf "$gmp_prefix"
  build_gmp "$gmp_prefix" "$gmp_version"
fi
if [[ ! -f $mpfr_prefix/lib/libmpfr.a ]]; then
  rm -rf "$mpfr_prefix"
  build_mpfr "$mpfr_prefix" "$mpfr_version" "$gmp_prefix"
fi
echo "$gmp_prefix"
echo "$mpfr_prefix"
