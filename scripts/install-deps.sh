#!/usr/bin/env bash
# Installs the Debian packages one command of the project needs; only those
# that are missing, through sudo when not root.
#   install-deps.sh run      build the trainer and start it (scripts/run.sh)
#   install-deps.sh package  the same, and build its Debian package
#   install-deps.sh bench    the same as run, and build and run the benchmarks
#   install-deps.sh test     everything the test command needs (scripts/test.sh):
#                            the above, the X server and accessibility bus the
#                            GUI tests use, clang for the fuzzer, lintian and
#                            the validators for the packaging test
# Several commands may be named at once; with none, "test".
set -euo pipefail

# Building and running: the compiler, Qt with its browser engine, the font the
# window is laid out in, and Qt's Russian translations the program loads.
run=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-webengine-dev qt6-svg-dev
  qt6-translations-l10n
  fonts-liberation fonts-dejavu-core
)
package=(dpkg-dev file)
bench=(libbenchmark-dev hyperfine time)
test=(
  "${package[@]}" "${bench[@]}"
  xvfb xauth xdotool imagemagick dbus-x11 at-spi2-core python3-pyatspi
  clang
  desktop-file-utils appstream lintian man-db
)

commands=("$@")
[ ${#commands[@]} -gt 0 ] || commands=(test)
packages=("${run[@]}")
for command in "${commands[@]}"; do
  case $command in
  run) ;;
  package) packages+=("${package[@]}") ;;
  bench) packages+=("${bench[@]}") ;;
  test) packages+=("${test[@]}") ;;
  *)
    echo "usage: $0 [run|package|bench|test]..." >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
