#!/usr/bin/env bash
# Installs every Debian package the project needs, and only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  clang libclang-rt-14-dev        # libFuzzer targets
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev          # the sdl presenter (it waits on the X connection)
  libxkbcommon-dev                # the sdl presenter: the character of a host key press
  libpng-dev                      # screenshots
  nlohmann-json3-dev              # resource definitions
  console-setup-linux             # the 8x16 console font embedded at build time
  xvfb xdotool imagemagick x11-utils  # end-to-end tests
  libx11-dev suckless-tools       # the start-up benchmark: X client, dmenu to compare with
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
