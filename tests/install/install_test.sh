#!/usr/bin/env bash
# The installed program as a desktop sees it: `cmake --install` into a staging folder, the
# desktop entry and AppStream data validated, the icon in every size, and the installed program
# started from another folder, in German, up to its concourse, its window carrying the icon.
# Usage: install_test.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1
out=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
id=org.parlorix.Parlorix

cmake --install "$build" --prefix "$stage/usr" >/dev/null
share=$stage/usr/share

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$stage/usr/games/parlorix" ] || fail "no program in bin/"
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -q '^Categories=Game;CardGame;$' "$share/applications/$id.desktop" || fail "categories"
grep -q '^Comment\[de\]=' "$share/applications/$id.desktop" || fail "no German comment"
# Every language table of the program names the entry in its language.
for table in "$(dirname "$0")/../../i18n/"*.json; do
    lang=$(basename "$table" .json)
    case $lang in
        en) continue ;; zh-Hans) code=zh_CN ;; zh-Hant) code=zh_TW ;; *) code=$lang ;;
    esac
    grep -q "^Comment\[$code\]=" "$share/applications/$id.desktop" || fail "no comment in $lang"
done
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -q '<launchable type="desktop-id">'"$id"'.desktop</launchable>' "$share/metainfo/$id.metainfo.xml" \
    || fail "launchable"
# Software centres older than <developer> (Debian 12's) read <developer_name>; every screenshot
# has its caption.
grep -q '<developer_name>The Parlorix developers</developer_name>' "$share/metainfo/$id.metainfo.xml" \
    || fail "no developer_name"
shots=$(grep -c '<screenshot[ >]' "$share/metainfo/$id.metainfo.xml")
captions=$(grep -c '<caption>[^<]' "$share/metainfo/$id.metainfo.xml")
[ "$shots" -gt 0 ] && [ "$shots" = "$captions" ] || fail "$shots screenshots but $captions captions"
[ -s "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "scalable icon"
for size in 16 24 32 48 64 128 256 512; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -s "$png" ] || fail "icon ${size}x${size}"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $size is not ${size}x${size}"
done

# The installed program, from an unrelated folder, with a fresh profile, in German: it loads its
# screens (a missing module or picture shows as a QML warning) and stays up. In a real X window
# when the machine has Xvfb, whose picture the test keeps.
home=$(mktemp -d)
cd "$home"
log=$home/log
# The staged icons stand where a package puts them: the program finds them in XDG_DATA_DIRS.
env=(XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home"
     XDG_DATA_DIRS="$share:/usr/share")
xvfb=
if command -v Xvfb >/dev/null && command -v import >/dev/null; then
    for n in $(seq 140 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
    done
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    # The display is up once its socket is there.
    for i in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    env+=(DISPLAY="$display" QT_QPA_PLATFORM=xcb)
else
    env+=(QT_QPA_PLATFORM=offscreen)
fi
env "${env[@]}" "$stage/usr/games/parlorix" -wqb.language de >"$log" 2>&1 &
pid=$!
stop_all() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
}
# The program stays up for five seconds at least, and in a real window until it shows the
# concourse's art (many colours, not an empty window): a loaded machine may take a while to
# draw it, so that is waited for, up to a minute, rather than a fixed time.
shot=$out/screens/app-installed-concourse-german.png
window=
colours=0
[ -n "$xvfb" ] && mkdir -p "$out/screens"
for i in $(seq 120); do
    kill -0 "$pid" 2>/dev/null || break
    if [ -n "$xvfb" ] && [ "$colours" -le 500 ]; then
        window=$(DISPLAY=$display xwininfo -root -tree | awk '/\("[^"]*" "Parlorix"\)/ { print $1; exit }')
        if [ -n "$window" ]; then
            DISPLAY=$display import -window root "$shot"
            colours=$(convert "$shot" -format %k info:)
        fi
    fi
    [ "$i" -ge 10 ] && { [ -z "$xvfb" ] || [ "$colours" -gt 500 ]; } && break
    sleep 0.5
done
if ! kill -0 "$pid" 2>/dev/null; then
    cat "$log" >&2
    stop_all
    fail "the installed program ended on its own"
fi
if [ -n "$xvfb" ]; then
    [ -n "$window" ] || { DISPLAY=$display xwininfo -root -tree >&2; stop_all; fail "no Parlorix window"; }
    # The window carries the theme's icon for task bars that read it from the window
    # (without the installed icon it has none).
    DISPLAY=$display xprop -id "$window" _NET_WM_ICON > "$home/icon"
fi
stop_all
if grep -E 'qrc:|\.qml:[0-9]+|is not installed|Cannot open|failed to load' "$log" >&2; then
    fail "the installed program reported errors"
fi
if [ -n "$xvfb" ]; then
    grep -qE 'Icon \((3[2-9]|[4-9][0-9]|[1-9][0-9]{2,}) x ' "$home/icon" \
        || { head -c 500 "$home/icon" >&2; fail "the window carries no icon of 32 pixels or more"; }
    [ "$colours" -gt 500 ] || fail "the window shows only $colours colours"
fi
rm -rf "$home"
echo "installed program: entry, metainfo, icons and start all good"
