#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the machine does not have yet of what is asked for:
#   tools/install_deps.sh play    the compiler, the libraries and the asset tools: build and play
#   tools/install_deps.sh check   all of that, and the test frameworks, benchmarks and checkers
# Safe to run again: it does nothing when all is there.
set -euo pipefail

play=(
  g++ cmake ninja-build pkg-config python3
  nlohmann-json3-dev libpng-dev libjpeg-dev libcurl4-openssl-dev ca-certificates
  libsdl2-dev libsdl2-image-dev libvorbis-dev libfreetype-dev
  librsvg2-bin fluidsynth fluid-soundfont-gm espeak-ng vorbis-tools sox fonts-comfortaa fontconfig
)
# The tests' own servers make certificates with openssl; appstreamcli and desktop-file-validate
# check what a distribution would ship; groff reads the manual page.
check=(
  "${play[@]}"
  clang clang-format libgtest-dev libgmock-dev libbenchmark-dev openssl
  appstream desktop-file-utils groff-base
)

case "${1:-check}" in
  play) packages=("${play[@]}") ;;
  check) packages=("${check[@]}") ;;
  *) echo "usage: $0 play|check" >&2; exit 2 ;;
esac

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
