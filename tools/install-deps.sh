#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine: the two
# mingw-w64 compilers, 64-bit Wine only (never the 32-bit loader: this
# kernel cannot run 32-bit code), Xvfb, the GoogleTest sources, CMake and
# the X tools the demo uses. Quick when everything is already there.
set -euo pipefail

packages=(cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
          wine wine64 xvfb googletest x11-utils imagemagick xdotool)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
timeout 600 $sudo apt-get update -qq
timeout 1200 $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
