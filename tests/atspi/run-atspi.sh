#!/usr/bin/env bash
# A private desktop session for accessibility tests: a virtual X display
# (Xvfb), a session bus (dbus-launch) and the AT-SPI bus
# (at-spi-bus-launcher). Every process started here is stopped by its id when
# the script ends, however it ends.
#
#   run-atspi.sh end-to-end PROJECT1   the program, read by the AT-SPI client
#   run-atspi.sh listen PROJECT1       the program, heard by a listener started first
#   run-atspi.sh program TEST [ARGS]   a test program on this display and bus
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
mode="${1:?usage: run-atspi.sh end-to-end PROJECT1 | listen PROJECT1 | program TEST [ARGS]}"
shift

for tool in Xvfb dbus-launch xdotool /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-atspi: $tool is missing; install xvfb dbus-x11 xdotool at-spi2-core python3-pyatspi" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
pids=()

# The process and everything it started, children first.
stop_tree() {
    local pid="$1" child
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do stop_tree "$child"; done
    kill "$pid" 2>/dev/null || true
}

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_tree "${pids[i]}"; done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        # Not children of this shell (the bus daemon) cannot be waited for.
        for _ in $(seq 50); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -9 "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A display number of its own: Xvfb picks a free one and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "run-atspi: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export NO_AT_BRIDGE=0
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/atspi.log" 2>&1 &
pids+=($!)
# The launcher is ready once it owns its name on the session bus.
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1

case "$mode" in
    end-to-end)
        program="${1:?the Project1 executable}"
        "$program" >"$work/program.log" 2>&1 &
        app=$!
        pids+=("$app")
        status=0
        /usr/bin/python3 "$here/atspi_client.py" "$app" || status=$?
        if ! kill -0 "$app" 2>/dev/null; then
            echo "run-atspi: the program ended early" >&2
            status=1
        fi
        [[ $status -eq 0 ]] || sed -n '1,40p' "$work/program.log" >&2
        exit "$status"
        ;;
    listen)
        # The listener registers before the program starts, so that the
        # program's bridge knows from its first event that it is heard.
        program="${1:?the Project1 executable}"
        /usr/bin/python3 "$here/atspi_announce.py" "$work/pid" "$work/listening" &
        client=$!
        pids+=("$client")
        for _ in $(seq 300); do
            [[ -e "$work/listening" ]] && break
            kill -0 "$client" 2>/dev/null || break
            sleep 0.1
        done
        [[ -e "$work/listening" ]] || { echo "run-atspi: the listener did not start" >&2; exit 1; }
        "$program" >"$work/program.log" 2>&1 &
        app=$!
        pids+=("$app")
        echo "$app" >"$work/pid.new" && mv "$work/pid.new" "$work/pid"
        status=0
        wait "$client" || status=$?
        if ! kill -0 "$app" 2>/dev/null; then
            echo "run-atspi: the program ended early" >&2
            status=1
        fi
        [[ $status -eq 0 ]] || sed -n '1,40p' "$work/program.log" >&2
        exit "$status"
        ;;
    program)
        export TRAINER_REQUIRE_ACCESSIBILITY=1
        "$@"
        ;;
    *)
        echo "run-atspi: unknown mode $mode" >&2
        exit 2
        ;;
esac
