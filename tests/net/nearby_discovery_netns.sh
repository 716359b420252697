#!/bin/sh
# Runs a discovery test beside an avahi daemon and a system bus of its own, inside a network
# namespace made for it that holds only a loopback interface: adverts and searches never reach
# the machine's real network, and parallel runs do not see each other. Where the namespace or
# the daemon cannot be had (no root, programs missing), the test runs without a daemon and
# skips, saying why.
#   nearby_discovery_netns.sh TEST_BINARY [ARGS...]
test_bin=$1
shift
test_args="$*"

if [ -z "${PARLORIX_NEARBY_INNER:-}" ]; then
    reason=""
    for tool in unshare ip mount dbus-daemon dbus-send avahi-daemon; do
        command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin:/sbin"
        command -v "$tool" >/dev/null 2>&1 || reason="$tool is not installed"
    done
    if [ -z "$reason" ] && [ "$(id -u)" != 0 ]; then
        reason="making a network namespace needs root"
    fi
    if [ -z "$reason" ] && ! unshare --net --mount true 2>/dev/null; then
        reason="this machine does not allow network namespaces"
    fi
    if [ -z "$reason" ]; then
        PARLORIX_NEARBY_INNER=1 exec unshare --net --mount --fork sh "$0" "$test_bin" "$@"
    fi
    PARLORIX_NEARBY_SKIP="no discovery daemon for the test: $reason" exec "$test_bin" "$@"
fi

# Inside the namespace.
PATH="$PATH:/usr/sbin:/sbin"
dir=$(mktemp -d /tmp/parlorix-nearby.XXXXXX)
bus_pid=""
avahi_pid=""
cleanup() {
    [ -n "$avahi_pid" ] && kill "$avahi_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

skip() {
    cleanup
    trap - EXIT
    PARLORIX_NEARBY_SKIP="no discovery daemon for the test: $1" exec "$test_bin" $test_args
}

cat > "$dir/bus.conf" <<EOC
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOC
cat > "$dir/avahi.conf" <<EOC
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
EOC

# The daemon keeps its pid file in /run: a private /run lets it start beside a system daemon
# and beside other test runs.
mount -t tmpfs tmpfs /run || skip "cannot mount a private /run"
mkdir -p /run/avahi-daemon
ip link set lo up && ip link set lo multicast on || skip "cannot set up the loopback interface"

dbus-daemon --config-file="$dir/bus.conf" --fork --print-pid=3 3>"$dir/bus.pid" || skip "the bus did not start"
bus_pid=$(cat "$dir/bus.pid")
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/bus"
avahi-daemon -f "$dir/avahi.conf" --no-drop-root --no-chroot --no-rlimits --no-proc-title >"$dir/avahi.log" 2>&1 &
avahi_pid=$!

ready=""
for _ in $(seq 1 100); do
    if dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Avahi 2>/dev/null | grep -q 'boolean true'; then
        ready=1
        break
    fi
    kill -0 "$avahi_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$ready" ] || skip "avahi-daemon did not start: $(tail -n 3 "$dir/avahi.log" | tr '\n' ' ')"

PARLORIX_NEARBY_DAEMON=1 "$test_bin" "$@"
