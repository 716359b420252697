#!/usr/bin/env bash
# Called by install-deps with the packages it has just installed. Debian starts Prosody's
# system-wide service when it installs the package; the tests start their own on loopback from
# a throwaway folder, and the system's would hold port 5222 and accept connections from the
# network. So a Prosody installed by this run is stopped and kept from starting at boot. A
# Prosody that was on the machine before is its owner's: it is left exactly as it is.
case " $* " in
    *" prosody "*) ;;
    *) exit 0 ;;
esac
if command -v systemctl >/dev/null 2>&1; then
    systemctl disable --now prosody.service >/dev/null 2>&1 || true
fi
# Without systemd (a container): the init script, through the tools that run it.
if command -v update-rc.d >/dev/null 2>&1; then
    update-rc.d prosody disable >/dev/null 2>&1 || true
fi
if command -v invoke-rc.d >/dev/null 2>&1; then
    invoke-rc.d prosody stop >/dev/null 2>&1 || true
fi
exit 0
