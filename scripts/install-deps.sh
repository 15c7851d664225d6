#!/usr/bin/env bash
# Installs every Debian package the project needs, and only when one is missing.
# usage: install-deps.sh [bench]   (bench: also what only the benchmarks need)
# LLVM_VERSION (default 14, Debian 12's) picks the clang whose compiler, libFuzzer runtime and
# formatter are installed together; the Makefile calls clang-N and clang-format-N by it.
set -euo pipefail
llvm=${LLVM_VERSION:-14}

packages=(
  build-essential cmake make pkg-config
  "clang-$llvm" "libclang-rt-$llvm-dev"  # the fuzz build: compiler and libFuzzer runtime of one version
  "clang-format-$llvm"                   # make check-format
  libgtest-dev libgmock-dev
  libsdl2-dev libx11-dev                 # the sdl presenter (it waits on the X connection)
  libxkbcommon-dev                       # the sdl presenter: the character of a host key press
  libpng-dev                             # screenshots
  libcap-dev                             # tests where file permissions bind root too
  nlohmann-json3-dev                     # resource definitions
  console-setup-linux                    # the 8x16 console font embedded at build time
  xvfb xdotool imagemagick x11-utils     # end-to-end tests
  x11-xserver-utils x11-xkb-utils xkb-data  # end-to-end tests: keymaps (xmodmap) and layouts (setxkbmap)
)
if [ "${1:-}" = bench ]; then
  packages+=(libbenchmark-dev suckless-tools)  # the benchmarks; dmenu to compare the start-up with
  packages+=(libxtst-dev)  # the benchmarks: keys sent to orbik without a helper process
fi

# The tests that need an ordinary user's permissions run as this user when the suite runs as
# root (tests/support/ordinary_user.h): a system user with no home and no login.
if [ "$(id -u)" -eq 0 ] && ! getent passwd orbiktest >/dev/null; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
    --user-group orbiktest
fi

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
