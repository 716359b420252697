#!/usr/bin/env bash
# The tests start their own Prosody on loopback from a throwaway folder; the system-wide
# service must not run (it would hold port 5222 and accept connections from the network).
if command -v systemctl >/dev/null 2>&1; then
    systemctl disable --now prosody.service >/dev/null 2>&1 || true
fi
if command -v update-rc.d >/dev/null 2>&1; then
    update-rc.d prosody disable >/dev/null 2>&1 || true
fi
if [ -x /etc/init.d/prosody ]; then
    /etc/init.d/prosody stop >/dev/null 2>&1 || true
fi
exit 0
