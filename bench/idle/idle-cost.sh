#!/usr/bin/env bash
# idle-cost.sh [PROGRAM] — what the program costs while a screen waits for the player.
#
# Runs the real program in a real X window on a private Xvfb display (the xcb platform; OpenGL
# there is Mesa's software rasteriser, what a desktop without a usable graphics card has), clicks
# its way to each screen (the program's own `-clicks` steps), lets the screen settle, and reports
# the program's CPU use (all its threads, in % of one core), the X server's, and the frames the
# program drew per second while nobody touches it. Every screen runs in a fresh profile.
#
# On such a machine the program draws with Qt Quick's software scene graph, which repaints only
# what changed (see src/platform/scene_path.hpp); QSG_RHI_BACKEND=opengl measures the OpenGL
# scene graph on the same rasteriser instead, where every frame fills the whole window.
#
# Environment:
#   SIZES="1440x900 1280x800"   window sizes (the window fills the screen)
#   SCREENS="concourse room …"  which screens (default: all of the list below)
#   DEALER="on off"             the dealer portrait setting ("wqb.dealer") to run the poker tables
#                               with (the other screens do not read it and run once, "-")
#   SETTLE=3 MEASURE=5          seconds to wait once the screen is reached, seconds measured
#   REACH=60                    seconds the clicks may take to reach the screen (a debug build on
#                               a busy machine needs more)
#   SHOTS=DIR                   save a screenshot of each measured screen there
#   QSG_RHI_BACKEND=opengl      measure the OpenGL scene graph (passed to the program as it is)
# Needs: xvfb, imagemagick (for SHOTS), x11-utils; see scripts/deps.d/bench-idle.txt.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
prog=${1:-$root/build/release/src/app/parlorix}
sizes=${SIZES:-1440x900 1280x800}
dealers=${DEALER:-on off}
settle=${SETTLE:-3}
measure=${MEASURE:-5}
reach=${REACH:-60}
shots=${SHOTS:-}
[ -x "$prog" ] || { echo "no program at $prog (make build-release)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install -y xvfb)" >&2; exit 1; }
[ -n "$shots" ] && mkdir -p "$shots"

# name | clicks (item names; "?name" waits for it) | extra launch arguments
# ("watchpaused" is a watched computer table, paused: nothing on it moves)
screens_table='
concourse|?concourse|
room|door_pokerRoom,?roomScreen|
poker|door_pokerRoom,sitAndGoTile,playNow,?checkCallButton|
watchpaused|door_pokerRoom,watchPokerTile,?pauseButton,pauseButton|
replay|door_pokerRoom,handHistoryTile,handRow,?replayView|
klondike|door_solitaire,gameTile_solitaire,?solitaireScreen|
freecell|door_solitaire,gameTile_freecell,?solitaireScreen|
spider|door_solitaire,gameTile_spider,?solitaireScreen|
2048|door_solitaire,gameTile_twenty48,?game2048Screen|
stayfold|?stayButton|-wqb.autostart stay
21|door_twentyOne,gameTile_blackjack,?dealButton|
'
wanted=${SCREENS:-$(echo "$screens_table" | awk -F'|' 'NF>1{printf "%s ", $1}')}

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# A frame: the OpenGL render loop's timing line, or the software renderer's repaint line.
frames() { grep -c 'frame rendered in\|softwarecontext.renderer: render' "$1" 2>/dev/null || true; }

# A kept hand for the replay: one sit-and-go played by clicking "Check"/"Call" whenever asked,
# until the hand history holds a hand. Falls back to the test fixture's hand.
prepare_replay_home() {
    local home=$1 d=$2 size=$3
    local hands=$home/data/Parlorix/hands.json
    local calls; calls=$(printf 'checkCallButton,%.0s' $(seq 1 40))
    DISPLAY=$d XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb \
        "$prog" -qwindowgeometry "$size+0+0" -wqb.speed fast \
        -clicks "!splash,door_pokerRoom,sitAndGoTile,playNow,${calls%,}" >"$home/prepare.log" 2>&1 &
    local ap=$! i
    for i in $(seq 1 240); do
        sleep 0.5
        [ -s "$hands" ] && grep -q '"frames"' "$hands" && break
    done
    kill "$ap" 2>/dev/null; wait "$ap" 2>/dev/null
    if ! grep -q '"frames"' "$hands" 2>/dev/null; then
        cp "$root/tests/history/data/hands-v1.json" "$hands"
        echo "  (replay: no hand kept in time; using the test fixture's hand)" >&2
    fi
    # The next start must not offer to continue the game that was left.
    rm -f "$home/data/Parlorix/saved-poker.json"
}

run_one() {
    local name=$1 clicks=$2 extra=$3 size=$4 dealer=$5
    local d=:$((100 + RANDOM % 400))
    while [ -e "/tmp/.X11-unix/X${d#:}" ]; do d=:$((100 + RANDOM % 400)); done
    Xvfb "$d" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 & local xp=$!
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${d#:}" ] && break; sleep 0.1; done
    local home; home=$(mktemp -d)
    mkdir -p "$home/config" "$home/data/Parlorix"
    [ "$name" = replay ] && prepare_replay_home "$home" "$d" "$size"
    local dealerArg=true; [ "$dealer" = off ] && dealerArg=false
    # shellcheck disable=SC2086
    DISPLAY=$d XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb \
        QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true;qt.scenegraph.softwarecontext.renderer=true" \
        "$prog" -qwindowgeometry "$size+0+0" -wqb.dealer $dealerArg -clicks "!splash,$clicks" $extra \
        >"$home/log" 2>&1 &
    local ap=$! reached=0
    for _ in $(seq 1 $((reach * 10))); do
        grep -q 'clicks: done' "$home/log" 2>/dev/null && { reached=1; break; }
        grep -q 'clicks: gave up' "$home/log" 2>/dev/null && break
        kill -0 "$ap" 2>/dev/null || break
        sleep 0.1
    done
    local result
    if [ $reached = 1 ]; then
        sleep "$settle"
        local c0 f0 c1 f1 x0 x1
        c0=$(cpu_ticks $ap); f0=$(frames "$home/log"); x0=$(cpu_ticks $xp)
        sleep "$measure"
        c1=$(cpu_ticks $ap); f1=$(frames "$home/log"); x1=$(cpu_ticks $xp)
        [ -n "$shots" ] && DISPLAY=$d import -window root "$shots/$name-$size-dealer-$dealer.png" 2>/dev/null
        result=$(awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v t="$ticks" -v m="$measure" -v f="$((f1 - f0))" \
            'BEGIN { printf "%7.1f %8.1f %9.1f", 100 * c / t / m, f / m, 100 * x / t / m }')
    else
        result="  not reached ($(grep -o 'gave up at .*' "$home/log" | head -1))"
    fi
    kill "$ap" 2>/dev/null; wait "$ap" 2>/dev/null
    kill "$xp" 2>/dev/null; wait "$xp" 2>/dev/null
    printf '%-10s %-9s %-6s %s\n' "$name" "$size" "$dealer" "$result"
    if [ -n "${KEEP_LOGS:-}" ]; then cp "$home/log" "${KEEP_LOGS}/$name-$size-$dealer.log" 2>/dev/null; fi
    rm -rf "$home"
}

echo "program: $prog"
own="the program's own choice"
forced=${QSG_RHI_BACKEND:-${QT_QUICK_BACKEND:-$own}}
echo "scene graph: $forced; settle ${settle} s, measured over ${measure} s"
printf '%-10s %-9s %-6s %7s %8s %9s\n' screen size dealer "CPU %" "frames/s" "X CPU %"
for size in $sizes; do
    for name in $wanted; do
        line=$(echo "$screens_table" | awk -F'|' -v n="$name" '$1==n')
        [ -n "$line" ] || { echo "unknown screen $name" >&2; continue; }
        clicks=$(echo "$line" | cut -d'|' -f2)
        extra=$(echo "$line" | cut -d'|' -f3)
        runs=-; case $name in poker|watchpaused) runs=$dealers ;; esac
        for dealer in $runs; do
            run_one "$name" "$clicks" "$extra" "$size" "$dealer"
        done
    done
done
