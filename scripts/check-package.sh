#!/usr/bin/env bash
# Makes the Debian package in a build folder as a distribution builds it, and checks it. The
# folder is configured again with VANTREL_STATIC_LIBRARIES=OFF and Debian's build flags
# (dpkg-buildflags) and built, so that the program uses Debian's shared MPFR, GMP, ncursesw,
# tinfo and C++ runtime, as Debian's policy against embedded copies asks. Then the package must
# hold the program, its manual page, its copyright file and changelog; depend on those
# libraries; run; and pass lintian without an error (its warnings are shown).
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

cmake -S "$source_dir" -B "$build" -DVANTREL_STATIC_LIBRARIES=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" >/dev/null
rm -f "$build"/vantrel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/vantrel_*.deb)
contents=$(dpkg-deb -c "$package")
status=0
for path in ./usr/bin/vantrel ./usr/share/man/man1/vantrel.1.gz ./usr/share/doc/vantrel/copyright \
  ./usr/share/doc/vantrel/changelog.Debian.gz; do
  if ! grep -qE " $path\$" <<<"$contents"; then
    echo "check-package: $package does not hold $path" >&2
    status=1
  fi
done
depends=$(dpkg-deb -f "$package" Depends)
for library in libmpfr6 libncursesw6 libtinfo6 libstdc++6 libgcc-s1; do
  if ! grep -qF "$library " <<<"$depends"; then
    echo "check-package: $package does not depend on $library (Depends: $depends)" >&2
    status=1
  fi
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
if ! "$root/usr/bin/vantrel" --version | grep -q '^vantrel '; then
  echo "check-package: the packaged program does not run" >&2
  status=1
fi
if ! zcat "$root/usr/share/man/man1/vantrel.1.gz" | grep -q '^\.TH VANTREL'; then
  echo "check-package: the packaged manual page is not the program's" >&2
  status=1
fi
# lintian refuses to be run by root only in words; its own line about that is left out.
if ! lintian --fail-on error "$package" 2> >(grep -v 'running with root privileges' >&2); then
  echo "check-package: lintian reports an error in $package" >&2
  status=1
fi
((status == 0)) && echo "check-package: $(basename "$package") holds the program, its manual" \
  "page, copyright and changelog, links Debian's shared libraries and passes lintian"
exit $status
