#!/usr/bin/env bash
# Installs the Debian packages one command of the project needs; only those
# that are missing, through sudo when not root.
#   install-deps.sh run      build the trainer and start it (scripts/run.sh)
#   install-deps.sh package  the same, and build its Debian package
#   install-deps.sh bench    the same as run, and build and run the benchmarks
#   install-deps.sh test     everything the test command needs (scripts/test.sh):
#                            the above, the X server and accessibility bus the
#                            GUI tests use, clang with the fuzzer's runtime, lintian
#                            and the validators for the packaging test, and
#                            PostgreSQL 15 for the journal's tests
# Several commands may be named at once; with none, "test".
#
# Packages are installed without their Recommends, so every package a command
# uses is named here, even where another one only recommends it. Exit status:
# 0 when all is installed, 2 for a wrong command, 3 when packages are missing
# and neither root nor sudo can install them, otherwise apt-get's.
set -euo pipefail

# Building and running: the compiler, Qt with its browser engine, the font the
# window is laid out in, Qt's Russian translations the program loads, and Qt
# SQL's PostgreSQL driver the class journal loads at run time, Qt Charts for
# the class view's charts and libxlsxwriter for its spreadsheets.
run=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-webengine-dev qt6-svg-dev
  qt6-translations-l10n
  fonts-liberation fonts-dejavu-core
  libqt6sql6-psql
  qt6-charts-dev libxlsxwriter-dev
)
# CPack's Debian generator reads the libraries' dependencies with
# dpkg-shlibdeps (dpkg-dev); the packaging test looks at the icons with file.
package=(dpkg-dev file)
bench=(libbenchmark-dev hyperfine time)
test=(
  "${package[@]}" "${bench[@]}"
  # The accessibility tests: a virtual display, a session bus (dbus-launch,
  # dbus-send), the AT-SPI bus and its Python client run by /usr/bin/python3,
  # keys sent with xdotool, screenshots with ImageMagick's import, and ps to
  # stop what they started.
  xvfb dbus-x11 dbus-bin at-spi2-core python3 python3-pyatspi xdotool imagemagick procps
  # libFuzzer's runtime and its FuzzedDataProvider.h are only recommended by clang.
  clang libclang-rt-14-dev
  # The worksheet tests read the PDFs back as text and as pictures.
  poppler-utils
  # The Moodle XML test checks well-formedness with xmllint.
  libxml2-utils
  # The packaging test: lintian, both validators and the manual page's renderer.
  lintian desktop-file-utils appstream man-db
  # The journal's PostgreSQL tests: a throw-away PostgreSQL 15 cluster made
  # by pg_virtualenv (postgresql-common) for each run.
  postgresql-common postgresql-15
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
  if ! command -v sudo >/dev/null; then
    cat >&2 <<EOF
install-deps: не хватает пакетов Debian, а ставить их может только root, sudo здесь нет.
  Запустите ту же команду от root (например, после su -), или поставьте их от root:
    apt-get install --no-install-recommends ${missing[*]}
  и запустите команду снова; или установите и настройте sudo (от root:
  apt-get install sudo && adduser $(id -un) sudo, затем войдите в систему заново).
install-deps: Debian packages are missing, only root can install them, and there is no sudo.
  Run the same command as root (for example after su -), or install them as root:
    apt-get install --no-install-recommends ${missing[*]}
  and run the command again; or install and configure sudo (as root:
  apt-get install sudo && adduser $(id -un) sudo, then log in again).
EOF
    exit 3
  fi
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
