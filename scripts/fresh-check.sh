#!/usr/bin/env bash
# The README's set-up on a machine that has never seen the project: a Debian 12
# root made with debootstrap from this machine's own apt sources, the project
# cloned into it from this repository's HEAD, and the two commands of the
# README's set-up section run there exactly as written, as root, in an empty
# environment (only PATH, and for the first command the DISPLAY of an Xvfb
# started here). Each command gets a root of its own, so both start from zero.
# The first must show the trainer's window, the second end with status 0.
# It reports each command's time, the disk it took and its result.
#
#   bash scripts/fresh-check.sh [work folder]      (as root; not part of CI)
#
# The work folder (default /var/tmp/logic-trainer-fresh) needs about 8 GB; the
# roots are removed at the end unless KEEP=1. XVFB_DISPLAY=:N picks the display
# number (default: the first free one). Everything started here is stopped by
# its process id, and everything mounted is unmounted, however the check ends.
# Exit status: 0 when both commands passed, 1 when one failed, 2 when the check
# itself could not run.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/var/tmp/logic-trainer-fresh}
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
project=/root/logic-trainer
caption='МО Квазорск'

die() { echo "fresh-check: $*" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mount)"

mkdir -p "$work"
work=$(cd "$work" && pwd)
report=$work/report.txt

# The README's two commands: the indented lines of its set-up section.
mapfile -t commands < <(sed -n '/^## Set-up/,/^## /{/^    [^ ]/s/^    //p}' "$repo/README.md")
[ ${#commands[@]} -eq 2 ] || die "expected two commands in the README's set-up section, found ${#commands[@]}"

commit=$(git -C "$repo" rev-parse HEAD)
branch=$(git -C "$repo" symbolic-ref --short -q HEAD || true)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "fresh-check: note: uncommitted changes are not checked, only $commit"
fi

# --- What this check starts and mounts, undone however it ends.
pids=()
mounts=()
roots=()

# The process and everything it started, children first.
stop_tree() {
    local pid=$1 child
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do stop_tree "$child"; done
    kill "$pid" 2>/dev/null || true
}

# Processes running inside <root>: whatever the commands started there (a
# daemon a package's install script launched, a bus a test left behind).
stop_inside() {
    local root=$1 proc pid
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    for _ in $(seq 50); do
        for proc in /proc/[0-9]*; do
            [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && { sleep 0.1; continue 2; }
        done
        return 0
    done
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    done
}

mounted_under() { awk -v p="$1/" 'index($5 "/", p) == 1 {print $5}' /proc/self/mountinfo; }

unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -lR "${mounts[i]}" 2>/dev/null || true
    done
    mounts=()
}

# shellcheck disable=SC2317  # called by the trap
cleanup() {
    local i root
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_tree "${pids[i]}"; done
    for root in "${roots[@]}"; do stop_inside "$root"; done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        for _ in $(seq 50); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -9 "${pids[i]}" 2>/dev/null || true
    done
    pids=()
    unmount_all
    if [ "${KEEP:-0}" != 1 ]; then
        for root in "${roots[@]}"; do
            # Never remove a root while anything is still mounted inside it.
            if [ -z "$(mounted_under "$root")" ]; then
                rm -rf --one-file-system "$root"
            else
                echo "fresh-check: $root still has mounts; left in place" >&2
            fi
        done
    fi
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

[ -z "$(mounted_under "$work")" ] || die "something is still mounted under $work"

# --- Tools of this check on the host.
host_missing=()
for tool in debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool git:git; do
    command -v "${tool%%:*}" >/dev/null || host_missing+=("${tool#*:}")
done
if [ ${#host_missing[@]} -gt 0 ]; then
    echo "fresh-check: installing on this machine: ${host_missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${host_missing[@]}" >/dev/null
fi

# --- The Debian mirror this machine uses for bookworm: the first source of
# binary packages for that suite, in either of apt's formats.
list_mirrors() {  # <file.list>
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($i ~ /^[a-z+]+:\/\//) {
        if ($(i + 1) == "bookworm") print $i; break } }' "$1"
}
deb822_mirrors() {  # <file.sources>
    local line types='' suites='' uris='' words
    while IFS= read -r line; do
        case $line in
        Types:*) types=${line#Types:} ;;
        Suites:*) suites=${line#Suites:} ;;
        URIs:*) uris=${line#URIs:} ;;
        '')
            read -ra words <<<"$uris"
            if [[ " $types " == *" deb "* && " $suites " == *" bookworm "* && ${#words[@]} -gt 0 ]]; then
                echo "${words[0]}"
            fi
            types='' suites='' uris=''
            ;;
        esac
    done < <(cat "$1" && echo)
}
mirrors=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && mapfile -t -O ${#mirrors[@]} mirrors < <(list_mirrors "$f")
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && mapfile -t -O ${#mirrors[@]} mirrors < <(deb822_mirrors "$f")
done
mirror=${mirrors[0]:-}
[ -n "$mirror" ] || die "no bookworm source in /etc/apt/sources.list*"

# --- A Debian 12 root as debootstrap makes it, with this machine's sources.
base=$work/base
rm -rf --one-file-system "$base"
roots+=("$base")
echo "fresh-check: debootstrap bookworm from $mirror"
started=$SECONDS
debootstrap bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; die "debootstrap failed (log: $work/debootstrap.log)"; }
debootstrap_s=$((SECONDS - started))
rm -f "$base/etc/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    cp "$f" "$base$f"
    # A keyring a source names travels with it.
    while read -r key; do
        if [ -f "$key" ] && [ ! -e "$base$key" ]; then install -D -m 644 "$key" "$base$key"; fi
    done < <(sed -n 's/.*[Ss]igned-[Bb]y[:=] *\([^] ]*\).*/\1/p' "$f")
done
cp -L /etc/resolv.conf "$base/etc/resolv.conf"

installed() { dpkg-query --admindir="$1/var/lib/dpkg" -W -f '${Status}\n' | grep -c 'install ok installed'; }
size_mb() { du -sxm "$1" | cut -f 1; }
hms() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

# --- One command in a root of its own.
# check <name> <command> <expect: window|exit>
results=()
failed=0
check() {
    local name=$1 command=$2 expect=$3 root=$work/$1 log=$work/$1.log
    local env=(PATH="$path") pid status=0 result elapsed window='' title='' before packages
    echo "fresh-check: $command (log: $log)"
    rm -rf --one-file-system "$root"
    roots+=("$root")
    cp -a "$base" "$root"
    git clone -q --no-hardlinks --no-checkout "$repo" "$root$project"
    git -C "$root$project" checkout -q ${branch:+-B "$branch"} "$commit"
    [ "$(git -C "$root$project" rev-parse HEAD)" = "$commit" ] || die "the clone is not at $commit"
    before=$(size_mb "$root")
    packages=$(installed "$root")

    # /dev brings /dev/pts and /dev/shm (the browser engine's shared memory);
    # as a slave, nothing mounted under it reaches this machine's /dev.
    mount -t proc proc "$root/proc"
    mounts+=("$root/proc")
    mount -t sysfs sysfs "$root/sys"
    mounts+=("$root/sys")
    mount --rbind /dev "$root/dev"
    mounts+=("$root/dev")
    mount --make-rslave "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mounts+=("$root/tmp")
    if [ "$expect" = window ]; then
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        mounts+=("$root/tmp/.X11-unix")
        env+=(DISPLAY="$display")
    fi

    local since=$SECONDS
    chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -c "cd $project && $command" >"$log" 2>&1 &
    pid=$!
    pids+=("$pid")
    if [ "$expect" = window ]; then
        while kill -0 "$pid" 2>/dev/null && [ $((SECONDS - since)) -lt 3600 ]; do
            for window in $(DISPLAY=$display xdotool search --onlyvisible --name '' 2>/dev/null); do
                title=$(DISPLAY=$display xdotool getwindowname "$window" 2>/dev/null || true)
                [[ $title == *"$caption"* ]] && break 2
            done
            title=
            sleep 1
        done
        elapsed=$((SECONDS - since))
        if [ -n "$title" ]; then
            result="passed: the window \"$title\" appeared after $(hms "$elapsed")"
            if command -v import >/dev/null; then
                sleep 2
                DISPLAY=$display import -window root "$work/$name.png" 2>/dev/null &&
                    result+=" (screenshot $work/$name.png)"
            fi
        elif kill -0 "$pid" 2>/dev/null; then
            result="FAILED: no window after $(hms "$elapsed")"
        else
            wait "$pid" || status=$?
            result="FAILED: ended with status $status after $(hms "$elapsed") without a window"
        fi
        stop_tree "$pid"
    else
        wait "$pid" || status=$?
        elapsed=$((SECONDS - since))
        if [ "$status" -eq 0 ]; then
            result="passed: status 0 after $(hms "$elapsed")"
        else
            result="FAILED: status $status after $(hms "$elapsed")"
        fi
    fi
    wait "$pid" 2>/dev/null || true
    unset 'pids[-1]'  # reaped: its number may belong to another process now
    stop_inside "$root"
    unmount_all
    [[ $result == passed* ]] || failed=1
    result+="; $(($(installed "$root") - packages)) packages installed, $(($(size_mb "$root") - before)) MB more on disk"
    results+=("$command: $result")
    echo "fresh-check: $command: $result"
}

# The screen the first command's window appears on.
display=
rm -f "$work/display"
if [ -n "${XVFB_DISPLAY:-}" ]; then
    Xvfb "$XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    display=$XVFB_DISPLAY
else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
fi
for _ in $(seq 100); do
    [ -n "$display" ] || { [ -s "$work/display" ] && display=":$(head -n 1 "$work/display")"; }
    [ -n "$display" ] && DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 || die "Xvfb did not start (log: $work/xvfb.log)"

check run "${commands[0]}" window
check test "${commands[1]}" exit

{
    echo "fresh-check of $commit${branch:+ ($branch)} on a Debian 12 root from $mirror"
    echo "  debootstrap: $(hms "$debootstrap_s"), $(size_mb "$base") MB, $(installed "$base") packages"
    for r in "${results[@]}"; do echo "  $r"; done
    echo "  the last lines of ${commands[1]}:"
    sed -n '/^== summary/,$p' "$work/test.log" | sed 's/^/    /'
    [ "$failed" -eq 0 ] && echo "  both commands passed" || echo "  FAILED (logs in $work)"
} | tee "$report"
exit "$failed"
