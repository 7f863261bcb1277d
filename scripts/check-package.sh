#!/usr/bin/env bash
# Makes the Debian packages in a build folder as a distribution builds them, and checks them. The
# folder is configured again for the prefix /usr with VANTREL_STATIC_LIBRARIES=OFF and Debian's
# build flags (dpkg-buildflags) and built, so that the program and the libraries use Debian's
# shared MPFR, GMP, ncursesw, tinfo and C++ runtime, as Debian's policy against embedded copies
# asks. Then: vantrel must hold the program, its manual page, its copyright file and changelog,
# depend on those libraries and run; libvantrel1 the shared library by its SONAME;
# libvantrel-dev the header, the static library, vantrel.pc and the CMake package;
# python3-vantrel the module, which must import and compute from the unpacked packages; and each
# must pass lintian without an error (its warnings are shown).
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

cmake -S "$source_dir" -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DVANTREL_STATIC_LIBRARIES=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" >/dev/null
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
status=0
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# PACKAGE PATH...: the package's file, holding every PATH; each package is unpacked into $root.
holds() {
  local name=$1 package
  shift
  package=$(ls "$build"/"${name}"_*.deb 2>/dev/null || true)
  if [[ -z $package ]]; then
    echo "check-package: no package $name was made" >&2
    status=1
    return
  fi
  local contents
  contents=$(dpkg-deb -c "$package")
  for path in "$@" "./usr/share/doc/$name/copyright" "./usr/share/doc/$name/changelog.Debian.gz"; do
    if ! grep -qE " $path( ->.*)?\$" <<<"$contents"; then
      echo "check-package: $package does not hold $path" >&2
      status=1
    fi
  done
  dpkg-deb -x "$package" "$root"
}

lib=./usr/lib/$multiarch
holds vantrel ./usr/bin/vantrel ./usr/share/man/man1/vantrel.1.gz
holds libvantrel1 "$lib/libvantrel.so.1" "$lib/libvantrel.so.1.0.0"
holds libvantrel-dev ./usr/include/vantrel/vantrel.h "$lib/libvantrel.so" "$lib/libvantrel.a" \
  "$lib/pkgconfig/vantrel.pc" "$lib/cmake/Vantrel/VantrelConfig.cmake"
holds python3-vantrel ./usr/lib/python3/dist-packages/vantrel/__init__.py \
  ./usr/lib/python3/dist-packages/vantrel/dask.py

depends=$(dpkg-deb -f "$build"/vantrel_*.deb Depends)
for library in libmpfr6 libncursesw6 libtinfo6 libstdc++6 libgcc-s1; do
  if ! grep -qF "$library " <<<"$depends"; then
    echo "check-package: vantrel does not depend on $library (Depends: $depends)" >&2
    status=1
  fi
done
if ! "$root/usr/bin/vantrel" --version | grep -q '^vantrel '; then
  echo "check-package: the packaged program does not run" >&2
  status=1
fi
# grep reads the whole page: with -q it would stop at the first line and, under pipefail, the
# page's writer cut short would fail the check.
if ! zcat "$root/usr/share/man/man1/vantrel.1.gz" | grep '^\.TH VANTREL' >/dev/null; then
  echo "check-package: the packaged manual page is not the program's" >&2
  status=1
fi
if ! PYTHONPATH="$root/usr/lib/python3/dist-packages" \
  /usr/bin/python3 -c 'import vantrel; vantrel.plan(amount="1000", rate="5", term="12p")'; then
  echo "check-package: the packaged Python module does not compute a plan" >&2
  status=1
fi
# lintian refuses to be run by root only in words; its own line about that is left out.
for package in "$build"/*.deb; do
  if ! lintian --fail-on error "$package" 2> >(grep -v 'running with root privileges' >&2); then
    echo "check-package: lintian reports an error in $package" >&2
    status=1
  fi
done
((status == 0)) && echo "check-package: $(cd "$build" && ls ./*.deb | tr '\n' ' ')hold what" \
  "they should, link Debian's shared libraries and pass lintian"
exit $status
