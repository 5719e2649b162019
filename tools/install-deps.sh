#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless runs need;
# with the argument "fuzz" also clang with libFuzzer and the symbolizer for
# `make fuzz`. Idempotent and quiet when everything is already there.
set -eu
pkgs=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libopenal-dev libopenal-data libvorbis-dev
  liblua5.1-0-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libstb-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core libx11-dev
)
if [ "${1:-}" = fuzz ]; then
  pkgs+=(clang libclang-rt-dev llvm)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
