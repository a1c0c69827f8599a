#!/usr/bin/env bash
# Installs the trainer from a build folder and checks the installed program.
#   installed.sh install <build> <work> <plugin subdir> <probe.so> <server> <webengine>
#     cmake --install into a prefix of its own under <work>;
#   installed.sh package <build> <work> <plugin subdir> <probe.so> <server> <webengine>
#     builds the Debian package with CPack, checks its dependencies, runs
#     lintian on it (any error or warning fails), checks that it holds the
#     same files as cmake --install, and unpacks it with dpkg -x.
# Then, on the installed tree: the files, both validators, and the installed
# program started offscreen with a probe preloaded that reports its caption,
# the request the program's own about page makes to <server> (the configured
# TRAINER_ABOUT_SERVER) and where the browser plugin was loaded from.
# <webengine> is ON when the build has the browser plugin.
set -euo pipefail
mode=$1 build=$(cd "$2" && pwd) work=$3 plugin_subdir=$4 probe=$5 server=$6 webengine=$7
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

listing() { (cd "$1" && find . -type f -o -type l | LC_ALL=C sort); }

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
    runtimes=(libqt6widgets6 libqt6network6 fonts-liberation qt6-translations-l10n libqt6sql6-psql)
    if [ "$webengine" = ON ]; then
        runtimes+=(libqt6webenginewidgets6 libqt6webenginecore6)
    else
        check "no dependency on Qt WebEngine" bash -c "! grep -qi webengine <<<'$depends'"
    fi
    for runtime in "${runtimes[@]}"; do
        check "depends on $runtime" grep -qE "(^|, )$runtime( |,|\$)" <<<"$depends"
    done
    status=0
    lintian --allow-root "$deb" >"$work/lintian.log" 2>&1 || status=$?
    echo "lintian (exit $status):"
    sed 's/^/  /' "$work/lintian.log"
    check "lintian ran" test "$status" -ne 2 -a -s "$(command -v lintian)"
    check "lintian: no error or warning" bash -c "! grep -qE '^(E|W): ' '$work/lintian.log'"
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
if [ "$webengine" = ON ]; then
    check "the browser plugin is in $plugin_subdir" test -f "$plugin"
else
    check "no browser plugin" test ! -e "$plugin"
fi
doc=$prefix/share/doc/logic-trainer
check "machine-readable copyright" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "copyright: GPL-3+ by the author" \
    bash -c "grep -qx 'License: GPL-3+' '$doc/copyright' && grep -q '^Copyright: .*Зорвальд' '$doc/copyright'"
check "Debian changelog" bash -c "zcat '$doc/changelog.Debian.gz' | head -1 | grep -q '^logic-trainer (2.7-1) '"
for page in man1 ru/man1; do
    check "manual page $page/Project1.1.gz renders in Russian" bash -c \
        "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '$prefix/share/man/$page/Project1.1.gz' 2>&1 |
            grep -q 'Без параметров программа открывает окно тренажёра'"
done
check "the executable does not link WebEngine" \
    bash -c "! ldd '$prefix/bin/Project1' | grep -qi webengine"
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "desktop entry name" grep -qx 'Name=МО Квазорск Школа 5' "$desktop"
# grep -P knows letters only in a UTF-8 locale, and C.UTF-8 is always there.
check "desktop entry has a Russian comment" env LC_ALL=C.UTF-8 grep -qP '^Comment=.*\p{Cyrillic}' "$desktop"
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
check "the installed program ran to the end" test "$status" -eq 0 -o "${server#http://}" = "$server"
check "caption" grep -qx 'caption: МО Квазорск' "$work/probe.log"
# Through the probe's proxy the request line carries the whole address: the
# configured server and exactly /ulmora.php?ver=v2.7, nothing added. An https
# server is reached through a tunnel the probe cannot look into.
request="request: GET $server/ulmora.php?ver=v2.7 HTTP/1.1"
if [ "${server#http://}" != "$server" ]; then
    check "request line" grep -qxF "$request" "$work/probe.log"
    check "Host" grep -qixF "request: host: ${server#http://}" "$work/probe.log"
    check "Russian first in Accept-Language" \
        grep -qi '^request: accept-language: ru-RU,ru' "$work/probe.log"
else
    echo "note: the about server $server is not plain http; its request is not checked"
fi
if [ "$webengine" = ON ]; then
    check "the about page goes through WebEngine" grep -qx 'view: QtWebEngine' "$work/probe.log"
    check "WebEngine's user agent" grep -qi '^request: user-agent:.*QtWebEngine' "$work/probe.log"
    check "the plugin comes from the installed folder only" \
        test "$(grep '^plugin: ' "$work/probe.log")" = "plugin: $(realpath "$plugin")"
else
    check "the about page goes through the plain view" grep -qx 'view: fallback' "$work/probe.log"
fi
# As root the engine would end the program unless its sandbox is switched off;
# the about tab must then fall back to the plain view and the program go on.
if [ "$(id -u)" -eq 0 ] && [ "$webengine" = ON ]; then
    status=0
    (cd "$work/cwd" && env -u QT_PLUGIN_PATH -u QTWEBENGINE_DISABLE_SANDBOX \
        -u QTWEBENGINE_CHROMIUM_FLAGS QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
        timeout 120 "$prefix/bin/Project1") >"$work/probe-root.log" 2>>"$work/probe.err" ||
        status=$?
    cat "$work/probe-root.log"
    check "as root with the sandbox on: the program goes on" \
        test "$status" -eq 0 -o "${server#http://}" = "$server"
    check "as root with the sandbox on: the plain view" \
        grep -qx 'view: fallback' "$work/probe-root.log"
    if [ "${server#http://}" != "$server" ]; then
        check "as root with the sandbox on: the same request" \
            grep -qxF "$request" "$work/probe-root.log"
    fi
fi
if [ "$failures" -ne 0 ]; then
    echo "--- program's error output"
    cat "$work/probe.err"
fi
exit $((failures != 0))
