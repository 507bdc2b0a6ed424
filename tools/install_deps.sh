#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build, the asset build and ./check need and the
# machine does not have yet. Safe to run again: it does nothing when all is there.
set -euo pipefail

packages=(
  g++ clang cmake ninja-build pkg-config python3 clang-format
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libpng-dev libjpeg-dev
  libcurl4-openssl-dev ca-certificates openssl
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev
  librsvg2-bin fluidsynth fluid-soundfont-gm espeak-ng vorbis-tools sox fonts-comfortaa fontconfig
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
