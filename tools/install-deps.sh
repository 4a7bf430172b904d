#!/usr/bin/env bash
# Installs the Debian packages that building and testing the launcher need, when any is missing.
# With arguments, installs just those packages when missing (the asset generators name theirs).
# Usage: install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  cmake make g++ git pkg-config
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb openbox x11-xserver-utils x11-utils imagemagick
  libx11-dev libxtst-dev libxfixes-dev libxext-dev
  clang libclang-rt-14-dev lld
  zip
)
[ $# -eq 0 ] || packages=("$@")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
