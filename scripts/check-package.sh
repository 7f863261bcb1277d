#!/usr/bin/env bash
# Makes the Debian package in a build folder with CPack and checks what it holds: the program
# and its manual page under /usr, a dependency on ncursesw but none on the C++ runtime, which is
# linked in, and a program that runs.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}

(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls -t "$build"/vantrel_*.deb | head -n 1)
contents=$(dpkg-deb -c "$package")
status=0
for path in ./usr/bin/vantrel ./usr/share/man/man1/vantrel.1.gz; do
  if ! grep -qE " $path\$" <<<"$contents"; then
    echo "check-package: $package does not hold $path" >&2
    status=1
  fi
done
if ! dpkg-deb -f "$package" Depends | grep -q libncursesw; then
  echo "check-package: $package does not depend on ncursesw" >&2
  status=1
fi
if dpkg-deb -f "$package" Depends | grep -qE 'libstdc\+\+|libgcc-s'; then
  echo "check-package: $package depends on the C++ runtime, which the program links in" >&2
  status=1
fi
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
((status == 0)) && echo "check-package: $(basename "$package") holds usr/bin/vantrel and its manual page"
exit $status
