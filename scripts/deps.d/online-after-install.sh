#!/usr/bin/env bash
# Called by install-deps with the packages it has just installed. Debian enables Prosody's
# system-wide service when it installs the package, and starts it unless a policy-rc.d says
# no; the tests start their own on loopback from a throwaway folder, and the system's would
# hold port 5222 and accept connections from the network, now or at the next boot. So a
# Prosody installed by the set-up is stopped and kept from starting at boot. A Prosody that was
# on the machine before is its owner's: install-deps never names it here, and it is left
# exactly as it is.
#
#   online-after-install.sh --servers            names the servers it shuts, which install-deps
#                                                installs first, on their own, with no service
#                                                starting, and hands to it before anything else
#   online-after-install.sh PACKAGE...           shuts Prosody when prosody is among the PACKAGEs
#   online-after-install.sh --print PACKAGE...   prints the command that does so, for root to run
if [ "${1:-}" = --servers ]; then
    echo prosody
    exit 0
fi
case " $* " in
    *" prosody "*) ;;
    *) exit 0 ;;
esac
# systemd stops and disables the service itself. Elsewhere (SysV init, a container) the init
# script cannot be trusted to stop it: Debian 12's looks for a lua5.2 process while the server
# runs under lua5.4, so it stops nothing and says it did. prosodyctl signals the process its pid
# file names and waits for it to end, whatever started it; a server that never started (the
# usual case: install-deps kept it from starting) has nothing to stop.
stop_and_disable='systemctl disable --now prosody || { update-rc.d prosody disable; if prosodyctl status >/dev/null 2>&1; then prosodyctl stop; fi; }'
if [ "$1" = --print ]; then
    echo "$stop_and_disable"
    exit 0
fi

# An install that failed before Prosody was unpacked left nothing that could serve.
command -v prosodyctl >/dev/null 2>&1 || exit 0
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
