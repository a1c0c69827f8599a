#!/usr/bin/env bash
# scripts/install-deps.sh with every package missing, on a PATH of stand-ins
# that only record what they were asked: dpkg-query, apt-get, and id, which
# makes the caller an ordinary user or root. There is no sudo on that PATH.
# - As an ordinary user it must install nothing, say in Russian and in English
#   what to do, and exit 3;
# - as root it must install the test command's packages without Recommends,
#   the fuzzer's runtime among them.
#   install-deps.sh <scripts/install-deps.sh> <work folder>
set -euo pipefail
script=$1 work=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() {  # check <description> <command...>
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

rm -rf "$work"
mkdir -p "$work/bin"
work=$(cd "$work" && pwd)
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >>%s/apt.log\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"
for tool in bash grep cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

# as <uid> <name>: install-deps.sh test, run as that user would run it.
as() {
    local status=0
    rm -f "$work/apt.log"
    # shellcheck disable=SC2016  # $1 belongs to the stand-in
    printf '#!/bin/sh\n[ "$1" = -un ] && echo %s || echo %s\n' "$2" "$1" >"$work/bin/id"
    chmod +x "$work/bin/id"
    env -i PATH="$work/bin" bash "$script" test >"$work/out.log" 2>&1 || status=$?
    sed 's/^/  | /' "$work/out.log"
    return "$status"
}

status=0
as 1000 pupil || status=$?
check "without root or sudo: exit status 3" test "$status" -eq 3
check "without root or sudo: nothing installed" test ! -e "$work/apt.log"
check "without root or sudo: said in Russian" grep -q 'Запустите ту же команду от root' "$work/out.log"
check "without root or sudo: said in English" grep -q 'Run the same command as root' "$work/out.log"
check "without root or sudo: the line root can run" \
    grep -qE '^ +apt-get install --no-install-recommends cmake .*libclang-rt-14-dev' "$work/out.log"
check "without root or sudo: how to give this user sudo" grep -q 'adduser pupil sudo' "$work/out.log"

status=0
as 0 root || status=$?
check "as root: exit status 0" test "$status" -eq 0
check "as root: the package lists updated" grep -qx 'apt-get update -q' "$work/apt.log"
check "as root: installed without Recommends, the fuzzer's runtime included" grep -qE \
    '^apt-get install -y -q --no-install-recommends .*(^| )libclang-rt-14-dev( |$)' "$work/apt.log"
exit $((failures != 0))
