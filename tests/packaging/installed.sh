#!/usr/bin/env bash
# Installs the trainer from a build folder and checks the installed program.
#   installed.sh install <build> <work> <plugin subdir> <probe.so>
#     cmake --install into a prefix of its own under <work>;
#   installed.sh package <build> <work> <plugin subdir> <probe.so>
#     builds the Debian package with CPack, checks its dependencies and that it
#     holds the same files as cmake --install, and unpacks it with dpkg -x.
# Then, on the installed tree: the files, both validators, and the installed
# program started offscreen with a probe preloaded that reports its caption,
# the about page's request and where the browser plugin was loaded from.
set -euo pipefail
mode=$1 build=$(cd "$2" && pwd) work=$3 plugin_subdir=$4 probe=$5
app_id=ru.kvazorsk.LogicTrainer
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() {  # check <description> <command...>
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

listing() { (cd "$1" && find . -type f -o -type l | sort); }

case $mode in
install)
    prefix=$work/opt/logic-trainer
    "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" --component Runtime >/dev/null
    ;;
package)
    "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; exit 1; }
    deb=$(ls "$work"/deb/*.deb)
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for runtime in libqt6webenginewidgets6 libqt6webenginecore6 libqt6widgets6 libqt6network6; do
        check "depends on $runtime" grep -q "\b$runtime\b" <<<"$depends"
    done
    dpkg -x "$deb" "$work/root"
    prefix=$work/root/usr
    "${CMAKE:-cmake}" --install "$build" --prefix "$work/plain" --component Runtime >/dev/null
    check "the package holds the files of cmake --install" \
        diff <(listing "$work/plain") <(listing "$prefix")
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
plugin=$prefix/$plugin_subdir/libtrainer_browser.so
check "bin/Project1 is an executable" test -x "$prefix/bin/Project1"
check "the browser plugin is in $plugin_subdir" test -f "$plugin"
check "the executable does not link WebEngine" \
    bash -c "! ldd '$prefix/bin/Project1' | grep -qi webengine"
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "desktop entry name" grep -qx 'Name=МО Квазорск Школа 5' "$desktop"
check "desktop entry has a Russian comment" grep -qP '^Comment=.*\p{Cyrillic}' "$desktop"
check "scalable icon" test -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    check "icon ${size}x$size" grep -q "PNG image data, $size x $size" <(file "$png")
done

# Start the installed program away from the build tree and its plugin folder.
mkdir -p "$work/cwd"
status=0
(cd "$work/cwd" && env -u QT_PLUGIN_PATH QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    LD_PRELOAD="$probe" timeout 120 "$prefix/bin/Project1") >"$work/probe.log" 2>"$work/probe.err" ||
    status=$?
cat "$work/probe.log"
check "the installed program ran to the end" test "$status" -eq 0
check "caption" grep -qx 'caption: МО Квазорск' "$work/probe.log"
check "the about page goes through WebEngine" grep -qx 'view: QtWebEngine' "$work/probe.log"
check "request line" grep -qx 'request: GET /ulmora.php?ver=v2.7 HTTP/1.1' "$work/probe.log"
check "WebEngine's user agent" grep -qi '^request: user-agent:.*QtWebEngine' "$work/probe.log"
check "the plugin comes from the installed folder only" \
    test "$(grep '^plugin: ' "$work/probe.log")" = "plugin: $(realpath "$plugin")"
# As root the engine would end the program unless its sandbox is switched off;
# the about tab must then fall back to the plain view and the program go on.
if [ "$(id -u)" -eq 0 ]; then
    status=0
    (cd "$work/cwd" && env -u QT_PLUGIN_PATH -u QTWEBENGINE_DISABLE_SANDBOX \
        -u QTWEBENGINE_CHROMIUM_FLAGS QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
        timeout 120 "$prefix/bin/Project1") >"$work/probe-root.log" 2>>"$work/probe.err" ||
        status=$?
    cat "$work/probe-root.log"
    check "as root with the sandbox on: the program goes on" test "$status" -eq 0
    check "as root with the sandbox on: the plain view" \
        grep -qx 'view: fallback' "$work/probe-root.log"
    check "as root with the sandbox on: the same request" \
        grep -qx 'request: GET /ulmora.php?ver=v2.7 HTTP/1.1' "$work/probe-root.log"
fi
if [ "$failures" -ne 0 ]; then
    echo "--- program's error output"
    cat "$work/probe.err"
fi
exit $((failures != 0))
