#!/usr/bin/env bash
# first-frame.sh [PROGRAM] — how long the program's window stays blank when it starts.
#
# Starts the real program RUNS times on a private Xvfb display (as idle-cost.sh does)
# and reads Qt's logs: the X server's notice that the window is mapped (on screen, blank), and
# the first frame swapped into it. Prints, per run, the time from the program's start to each of the two,
# the blank time between them, and the first frame's own sync/render/swap times; then the
# median blank time.
# Environment: SIZE=1440x900, RUNS=5.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
prog=${1:-$root/build/release/src/app/parlorix}
size=${SIZE:-1440x900}
runs=${RUNS:-5}
[ -x "$prog" ] || { echo "no program at $prog (make build-release)" >&2; exit 1; }

blanks=()
printf '%-4s %9s %12s %9s  %s\n' run "mapped s" "first frame s" "blank ms" "first frame"
for i in $(seq 1 "$runs"); do
    d=:$((100 + RANDOM % 400))
    while [ -e "/tmp/.X11-unix/X${d#:}" ]; do d=:$((100 + RANDOM % 400)); done
    Xvfb "$d" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 & xp=$!
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${d#:}" ] && break; sleep 0.1; done
    home=$(mktemp -d)
    DISPLAY=$d XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb \
        QT_MESSAGE_PATTERN="%{time process} %{message}" \
        QT_LOGGING_RULES="qt.qpa.events=true;qt.scenegraph.time.renderloop=true" \
        "$prog" -qwindowgeometry "$size+0+0" >"$home/log" 2>&1 &
    ap=$!
    sleep 5
    kill "$ap" 2>/dev/null; wait "$ap" 2>/dev/null
    kill "$xp" 2>/dev/null; wait "$xp" 2>/dev/null
    line=$(awk '
        /XCB_MAP_NOTIFY/ && !mapped { mapped = $1 }
        /frame rendered in|renderloop in/ && $0 !~ /(rendered|renderloop) in 0ms/ && !first {
            first = $1; sub(/.*(frame rendered|renderloop) in /, ""); what = $0 }
        END { if (mapped && first) printf "%s %s %.0f %s", mapped, first, (first - mapped) * 1000, what }' "$home/log")
    rm -rf "$home"
    [ -n "$line" ] || { printf '%-4s no frame seen\n' "$i"; continue; }
    set -- $line
    printf '%-4s %9s %12s %9s  %s\n' "$i" "$1" "$2" "$3" "${*:4}"
    blanks+=("$3")
done
[ ${#blanks[@]} -gt 0 ] && printf 'median blank time: %s ms\n' \
    "$(printf '%s\n' "${blanks[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
