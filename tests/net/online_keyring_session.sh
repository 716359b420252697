#!/bin/sh
# Runs the keyring test against a Secret Service of its own: a private session bus and a
# gnome-keyring daemon on it, unlocked with a throwaway password, every file of theirs in a
# temporary folder. The player's real keyring is never touched. Where the programs are
# missing or the service does not come up, the test runs without it and skips, saying why.
# With --no-keyring, the bus alone, with nothing on it that offers a keyring (as on a desktop
# without one), and the cases that check what the player is told then.
#   online_keyring_session.sh [--no-keyring] TEST_BINARY [ARGS...]
no_keyring=
if [ "$1" = --no-keyring ]; then
    no_keyring=1
    shift
fi
test_bin=$1
shift

skip() {
    reason=$1
    shift
    PARLORIX_KEYRING_SKIP="no keyring for the test: $reason" exec "$test_bin" "$@"
}
tools="dbus-daemon dbus-send gnome-keyring-daemon"
[ -z "$no_keyring" ] || tools=dbus-daemon
for tool in $tools; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed" "$@"
done

dir=$(mktemp -d /tmp/parlorix-keyring.XXXXXX)
bus_pid=""
keyring_pid=""
cleanup() {
    [ -n "$keyring_pid" ] && kill "$keyring_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

mkdir -p "$dir/home" "$dir/data" "$dir/config" "$dir/cache" "$dir/run"
chmod 700 "$dir/run"
if [ -n "$no_keyring" ]; then
    # A session bus that starts nothing on demand: no service files, so no keyring either.
    cat > "$dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    bus_pid=$(dbus-daemon --config-file="$dir/bus.conf" --fork --print-pid) || bus_pid=""
else
    bus_pid=$(dbus-daemon --session --address="unix:path=$dir/bus" --fork --print-pid) || bus_pid=""
fi
if [ -z "$bus_pid" ]; then
    cleanup
    trap - EXIT
    skip "the private session bus did not start" "$@"
fi
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
export HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache"
export XDG_RUNTIME_DIR="$dir/run"
unset GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
if [ -n "$no_keyring" ]; then
    PARLORIX_KEYRING_SESSION=none "$test_bin" --gtest_filter="NoKeyringTest.*" "$@"
    exit $?
fi

# The password creates the login keyring, which becomes the default collection.
printf '%s' "throwaway-$$" | gnome-keyring-daemon --foreground --unlock --components=secrets >"$dir/keyring.log" 2>&1 &
keyring_pid=$!

has_service() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
tries=0
until has_service; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$keyring_pid" 2>/dev/null; then
        cleanup
        trap - EXIT
        skip "the keyring daemon did not come up" "$@"
    fi
    sleep 0.1
done

PARLORIX_KEYRING_SESSION=1 "$test_bin" --gtest_filter="KeyringTest.*" "$@"
status=$?
exit $status
