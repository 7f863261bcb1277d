#!/usr/bin/env bash
# Installs what building Vantrel needs, when it is missing (Debian or Ubuntu): a compiler, CMake,
# Ninja, ncursesw, GNU MPFR, GMP (the plan's exact payments), toml++ (plan files), nlohmann-json
# (the plans' JSON), libxlsxwriter and pkg-config (the plan's workbook), and any further packages
# named as arguments.
set -euo pipefail

packages=(g++ cmake ninja-build libncurses-dev libmpfr-dev libgmp-dev libtomlplusplus-dev
  nlohmann-json3-dev libxlsxwriter-dev pkg-config "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi
