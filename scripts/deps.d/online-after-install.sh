#!/usr/bin/env bash
# Called by install-deps with the packages it has just installed. Debian starts Prosody's
# system-wide service when it installs the package; the tests start their own on loopback from
# a throwaway folder, and the system's would hold port 5222 and accept connections from the
# network. So a Prosody installed by this run is stopped and kept from starting at boot. A
# Prosody that was on the machine before is its owner's: it is left exactly as it is.
#
#   online-after-install.sh PACKAGE...           does so when prosody is among the PACKAGEs
#   online-after-install.sh --print PACKAGE...   prints the command that does so, for root to run
case " $* " in
    *" prosody "*) ;;
    *) exit 0 ;;
esac
# systemd stops and disables the service itself. Elsewhere (SysV init, a container) the init
# script cannot be trusted to stop it: Debian 12's looks for a lua5.2 process while the server
# runs under lua5.4, so it stops nothing and says it did. prosodyctl signals the process its pid
# file names and waits for it to end, whatever started it.
stop_and_disable='systemctl disable --now prosody || { update-rc.d prosody disable; prosodyctl stop; }'
if [ "$1" = --print ]; then
    echo "$stop_and_disable"
    exit 0
fi

if command -v systemctl >/dev/null 2>&1; then
    systemctl disable --now prosody.service >/dev/null 2>&1 || true
fi
if command -v update-rc.d >/dev/null 2>&1; then
    update-rc.d prosody disable >/dev/null 2>&1 || true
fi
prosodyctl stop >/dev/null 2>&1 || true
# Gone means prosodyctl finds no live process behind the pid file (status 2); a running one
# (0) or a status it cannot tell (1) leaves a server that may be serving the network.
prosodyctl status >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ]; then
    {
        echo "online-after-install: the Prosody server just installed may still be running and"
        echo "online-after-install: accepting connections on port 5222 (prosodyctl status: $status). As root, run:"
        echo
        echo "    $stop_and_disable"
        echo
    } >&2
    exit 1
fi
exit 0
