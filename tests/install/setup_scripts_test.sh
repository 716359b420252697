#!/usr/bin/env bash
# The set-up scripts as a player's machine meets them, run in a throwaway folder against
# stand-ins for apt-get, dpkg-query, systemctl and the init-script tools: `make run` asks only
# for what building and running the program needs (no test tool); `make test` asks for the test
# tools too; a package the machine has in any installed state (held by its owner too) is
# present; no package is ever removed, so the machine keeps its init system; a Prosody the
# machine had before stays as it was, and one the script installs never starts and is stopped
# and disabled, with systemd or without it, also when the install fails, is interrupted or is
# killed half way; a policy-rc.d of the owner's is left alone; without root or sudo, the lines
# printed for root name every package at once and do the same.
# The stand-ins are the only commands on PATH besides a few plain text tools, so nothing here
# can reach the real package database or services.
# Usage: setup_scripts_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The install-deps lines the Makefile runs for `make run` and for `make test`, in their order:
# `make test` asks for everything in its first, so that without root one list names it all.
deps_lines() { make -n -C "$source" "$1" 2>/dev/null | grep -E '(^|/)install-deps( |$)'; }
run_line=$(deps_lines run | sort -u)
[ "$run_line" = "scripts/install-deps" ] || fail "make run sets up with '$run_line'"
[ "$(deps_lines test | head -n 1)" = "scripts/install-deps --test" ] \
    || fail "make test first sets up with '$(deps_lines test | head -n 1)'"

# Tools only a developer needs: none is asked for by `make run`, every one by `make test`.
test_tools=(prosody clang-14 libfuzzer-14-dev libgtest-dev libgmock-dev libbenchmark-dev lintian
            xvfb imagemagick desktop-file-utils appstream gnome-keyring)

bin=$work/bin
mkdir -p "$bin"
for tool in bash env dirname grep cat sed mkdir touch tr ln tee chmod rm mv; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
stand_in() { # stand_in NAME BODY: a command that logs its call to $ROOT/calls, then runs BODY
    printf '#!%s\necho "%s $*" >> "$ROOT/calls"\n%s\n' "$(command -v bash)" "$1" "$2" > "$bin/$1"
    chmod +x "$bin/$1"
}
# The machine's state: $ROOT/installed (a line a package: its name, then its dpkg status when
# not "install ok installed"; a name's last line holds), $ROOT/services/<name> ("enabled
# running" and the like; $ROOT/prosody-ran once the server ever ran), and the policy-rc.d at
# $PARLORIX_POLICY_RC_D.
# As dpkg-query -W -f '${Package} ${Status}\n' NAME...: a line for each NAME dpkg knows, the
# others named on standard error and exit status 1.
stand_in dpkg-query 'status=0; declare -A known=()
while read -r pkg state; do [ -z "$pkg" ] || known[$pkg]=${state:-install ok installed}; done < "$ROOT/installed"
for pkg in "$@"; do case $pkg in -*) continue ;; esac
    if [ -n "${known[$pkg]:-}" ]; then echo "$pkg ${known[$pkg]}"
    else echo "dpkg-query: no packages found matching $pkg" >&2; status=1; fi
done; exit $status'
# As apt-get install, with Debian's ways that matter here:
# - Installing Prosody enables its service, and starts it unless the policy-rc.d refuses.
# - gnome-keyring wants a session bus: with none there or asked for, apt picks
#   dbus-user-session, which brings systemd-sysv, which replaces sysvinit-core (with
#   --no-remove apt stops instead).
# - $ROOT/fault "KIND PACKAGE" goes wrong at PACKAGE: broken (its set-up fails, it stays
#   half-configured, apt fails at the end), interrupt (Ctrl-C), kill (the set-up is killed).
stand_in apt-get '[ "$1" = install ] || exit 0
wanted=(); for arg in "$@"; do case $arg in install|-*) ;; *) wanted+=("$arg") ;; esac; done
declare -A there=(); while read -r pkg _; do [ -z "$pkg" ] || there[$pkg]=1; done < "$ROOT/installed"
for p in "${wanted[@]}"; do there[$p]=1; done
has() { [ -n "${there[$1]:-}" ]; }
fault=; at=; [ ! -e "$ROOT/fault" ] || read -r fault at < "$ROOT/fault"
if has gnome-keyring && ! has dbus-x11 && ! has dbus-user-session; then
    if has sysvinit-core; then
        case " $* " in *" --no-remove "*) echo "E: Packages need to be removed but remove is disabled."; exit 100 ;; esac
        grep -vx sysvinit-core "$ROOT/installed" > "$ROOT/installed.new"; mv "$ROOT/installed.new" "$ROOT/installed"
    fi
    wanted+=(dbus-user-session libpam-systemd systemd systemd-sysv)
fi
failed=0
for p in "${wanted[@]}"; do
    if [ "$fault $at" = "broken $p" ]; then echo "$p install ok half-configured" >> "$ROOT/installed"; failed=100
    else echo "$p" >> "$ROOT/installed"; fi
    if [ "$p" = prosody ]; then
        policy=$PARLORIX_POLICY_RC_D
        refused=0; if [ -x "$policy" ]; then "$policy" prosody start || refused=$?; fi
        if [ "$refused" = 101 ]; then echo "enabled stopped" > "$ROOT/services/prosody"
        else echo "enabled running" > "$ROOT/services/prosody"; touch "$ROOT/prosody-ran"; fi
    fi
    if [ "$at" = "$p" ]; then case $fault in
        interrupt) kill -INT $PPID; exit 130 ;;
        kill) kill -KILL $PPID; exit 137 ;;
    esac; fi
done
exit $failed'
service_set() { # body of a stand-in: SERVICE_ARG ACTION... from the call's own words
    cat <<'EOF'
set_state() { f="$ROOT/services/${1%.service}"; [ -e "$f" ] || return 0
    s=$(cat "$f"); case $2 in stop) s=${s/running/stopped} ;; disable) s=${s/enabled/disabled} ;; esac
    echo "$s" > "$f"; }
EOF
}
# A machine booted without systemd ($ROOT/no-systemd) still has the command, which refuses.
stand_in systemctl "$(service_set)"'
if [ -e "$ROOT/no-systemd" ]; then echo "System has not been booted with systemd as init system (PID 1)." >&2; exit 1; fi
case "$1 $2" in
    "disable --now") set_state "$3" disable; set_state "$3" stop ;;
    "disable "*) set_state "$2" disable ;;
    "stop "*) set_state "$2" stop ;;
esac'
stand_in update-rc.d "$(service_set)"'
[ "$2" = disable ] && set_state "$1" disable; exit 0'
# Debian 12's init script looks for a lua5.2 process while Prosody runs under lua5.4: asked to
# stop it, it stops nothing and exits 0.
stand_in invoke-rc.d 'exit 0'
stand_in service 'exit 0'
# prosodyctl signals the process of the pid file ($ROOT/stubborn: one that does not end); asked
# to stop a server that is not running, it says so and fails.
stand_in prosodyctl "$(service_set)"'
f="$ROOT/services/prosody"
running() { [ -e "$f" ] && grep -q running "$f"; }
case $1 in
    stop) running || { echo "Prosody is not running"; exit 1; }
          [ -e "$ROOT/stubborn" ] && exit 2; set_state prosody stop ;;
    status) running && exit 0; exit 2 ;;
esac'
stand_in id '[ -e "$ROOT/uid" ] && [ "$1" = -u ] && { cat "$ROOT/uid"; exit 0; }; echo 0'
stand_in sudo '"$@"'
# The same commands without sudo, for a user who has neither root nor sudo.
bin_nosudo=$work/bin-nosudo
mkdir -p "$bin_nosudo"
for tool in "$bin"/*; do [ "${tool##*/}" = sudo ] || ln -s "$tool" "$bin_nosudo/"; done

# machine NAME [PACKAGE...]: a fresh machine with these packages installed.
machine() {
    ROOT=$work/$1
    shift
    mkdir -p "$ROOT/services"
    printf '%s\n' "$@" > "$ROOT/installed"
    : > "$ROOT/calls"
}
# install_deps ARGS...: the set-up script on the machine, with nothing but the stand-ins
# (those of a user without sudo with PATH_FOR=$bin_nosudo); what it says goes to $ROOT/out.
# Whatever it did, it never let apt remove a package.
install_deps() {
    local status=0
    # (Its standard error goes to $ROOT/out; the shell's own word on a killed run goes nowhere.)
    { env -i PATH="${PATH_FOR:-$bin}" ROOT="$ROOT" HOME="$ROOT" PARLORIX_POLICY_RC_D="$ROOT/policy-rc.d" \
        bash "$source/scripts/install-deps" "$@" > "$ROOT/out" 2>&1; } 2>/dev/null || status=$?
    if grep '^apt-get install' "$ROOT/calls" | grep -v -- ' --no-remove' >&2; then fail "apt may remove packages"; fi
    return $status
}
set_up() { install_deps "$@" || { cat "$ROOT/out" >&2; fail "install-deps $* failed on $ROOT"; }; }
prosody_is() { # prosody_is STATE WHAT: fails unless the machine's Prosody is in STATE
    [ "$(cat "$ROOT/services/prosody")" = "$1" ] || fail "$2 '$(cat "$ROOT/services/prosody")'"
}
# A Prosody the set-up installed: never ran, stopped and disabled, and no policy-rc.d left.
prosody_shut() {
    prosody_is "disabled stopped" "$1 is"
    [ ! -e "$ROOT/prosody-ran" ] || fail "$1 started"
    [ ! -e "$ROOT/policy-rc.d" ] || fail "$1: a policy-rc.d is left: $(cat "$ROOT/policy-rc.d")"
}
asked_for() { sed -n 's/^apt-get install //p' "$ROOT/calls" | tr ' ' '\n' | grep -v '^-'; }
# The packages the lines printed for root install.
printed() { sed -n 's/^    apt-get install //p' "$ROOT/out" | tr ' ' '\n' | grep -v '^-' | sort; }
# Runs the lines printed for root, as root, stopping at the first that fails.
paste_as_root() {
    sed -n 's/^    //p' "$ROOT/out" > "$ROOT/as-root"
    rm -f "$ROOT/uid"
    env -i PATH="$bin" ROOT="$ROOT" HOME="$ROOT" PARLORIX_POLICY_RC_D="$ROOT/policy-rc.d" \
        bash -e "$ROOT/as-root" > "$ROOT/err" 2>&1 \
        || fail "the lines printed for root failed: $(cat "$ROOT/as-root" "$ROOT/err")"
}

# --- A player's empty machine: `make run` asks for what the program needs, and no test tool.
machine player
set_up ${run_line#scripts/install-deps}
asked_for > "$work/run-set"
[ -s "$work/run-set" ] || fail "make run installed nothing on an empty machine"
for tool in "${test_tools[@]}"; do
    if grep -qx "$tool" "$work/run-set"; then fail "make run installs the test tool $tool"; fi
done
for needed in cmake qt6-declarative-dev libgloox-dev qtkeychain-qt6-dev ca-certificates; do
    grep -qx "$needed" "$work/run-set" || fail "make run does not install $needed"
done
[ "$(sort "$work/run-set" | uniq -d)" = "" ] || fail "packages asked for twice: $(sort "$work/run-set" | uniq -d)"
[ ! -e "$ROOT/policy-rc.d" ] || fail "make run, which installs no server, left a policy-rc.d"
# Again: everything is there, so nothing is asked of apt.
: > "$ROOT/calls"
set_up
if grep -q '^apt-get' "$ROOT/calls"; then fail "a second make run called apt-get again"; fi

# --- A developer's empty machine: `make test` asks for the test tools as well; the Prosody it
# installs (it would serve the network on port 5222) never starts and is disabled.
machine developer
set_up --test
asked_for > "$work/test-set"
for tool in "${test_tools[@]}"; do
    grep -qx "$tool" "$work/test-set" || fail "make test does not install $tool"
done
while read -r p; do
    grep -qx "$p" "$work/test-set" || fail "make test does not install $p, which make run does"
done < "$work/run-set"
prosody_shut "the Prosody make test installed"

# --- The same without systemd: the init script stops nothing, yet the server is shut.
machine sysv
touch "$ROOT/no-systemd"
set_up --test
prosody_shut "without systemd, the Prosody make test installed"
# A server that started (the owner's policy-rc.d let it) and does not stop is reported, and
# the set-up fails rather than leave it serving.
machine stubborn
touch "$ROOT/no-systemd" "$ROOT/stubborn"
printf '#!/bin/sh\nexit 0\n' > "$ROOT/policy-rc.d"
chmod +x "$ROOT/policy-rc.d"
if install_deps --test; then fail "install-deps succeeded though the Prosody it installed is still running"; fi
grep -q "port 5222" "$ROOT/out" || fail "a Prosody left running is not reported: $(cat "$ROOT/out")"

# --- An owner's policy-rc.d is theirs, left as it was whatever it says. One that lets services
# start lets Prosody start during the install: it is stopped and disabled then.
for says in 0 101; do
    machine "owner-policy-$says"
    printf '#!/bin/sh\nexit %s\n' "$says" > "$ROOT/policy-rc.d"
    chmod +x "$ROOT/policy-rc.d"
    cp -p "$ROOT/policy-rc.d" "$work/policy-before"
    set_up --test
    prosody_is "disabled stopped" "with the owner's policy-rc.d saying $says, Prosody is"
    cmp -s "$ROOT/policy-rc.d" "$work/policy-before" && [ -x "$ROOT/policy-rc.d" ] \
        || fail "the owner's policy-rc.d changed: $(cat "$ROOT/policy-rc.d" 2>&1)"
done

# --- An install that goes wrong, in Prosody's own set-up or another package's, during it or
# after it: the Prosody never serves, and no policy-rc.d is left. The next run finishes the job.
for fault in "broken prosody" "broken cmake" "interrupt prosody" "interrupt cmake" "kill cmake"; do
    machine "fault-${fault/ /-}"
    echo "$fault" > "$ROOT/fault"
    if install_deps --test; then fail "install-deps succeeded though apt went wrong ($fault)"; fi
    prosody_shut "after an install that went wrong ($fault), the Prosody make test installed"
    rm "$ROOT/fault"
    set_up --test
    prosody_shut "after the next run ($fault), Prosody"
    grep -qx cmake "$ROOT/installed" || fail "the next run ($fault) did not install cmake"
done
# Killed as Prosody is set up (say the power went): the server has not started, and the next
# run takes it for its own (our policy-rc.d, still there, tells it so), shuts it and removes
# the policy-rc.d.
machine fault-kill-prosody
echo "kill prosody" > "$ROOT/fault"
if install_deps --test; then fail "install-deps succeeded though it was killed"; fi
prosody_is "enabled stopped" "killed as it installed Prosody, the server is"
rm "$ROOT/fault"
set_up --test
prosody_shut "after a run killed as it installed Prosody, the next run left it: it"

# --- Held and other installed states count as present and are never asked for again. An
# owner's held, running Prosody is left as it is; a machine with everything present, some of it
# held, needs nothing, with root or without; a package an earlier install left half-configured
# is installed again.
machine held prosody
sed -i 's/^prosody$/prosody hold ok installed/' "$ROOT/installed"
echo "enabled running" > "$ROOT/services/prosody"
set_up --test
prosody_is "enabled running" "install-deps left the owner's held Prosody"
if asked_for | grep -qx prosody; then fail "a held Prosody was installed again"; fi
{ head -n 3 "$work/run-set" | sed 's/$/ hold ok installed/'; tail -n +4 "$work/run-set"; } > "$work/held-set"
for uid in 0 1000; do
    machine "held-all-$uid"
    cp "$work/held-set" "$ROOT/installed"
    echo "$uid" > "$ROOT/uid"
    PATH_FOR=$bin_nosudo set_up
    [ ! -s "$ROOT/out" ] && ! grep -q '^apt-get' "$ROOT/calls" \
        || fail "with held packages present, install-deps (uid $uid) still acts: $(cat "$ROOT/out")"
done
machine half-configured "cmake install ok half-configured"
set_up
asked_for | grep -qx cmake || fail "a half-configured cmake is taken as present"

# --- No package removed, no init system changed: a machine that boots with sysvinit keeps it,
# and one with no init package gets none, through `make run` and `make test` alike.
for args in "" --test; do
    machine "sysvinit${args}" sysvinit-core
    touch "$ROOT/no-systemd"
    set_up $args
    grep -qx sysvinit-core "$ROOT/installed" || fail "install-deps $args removed sysvinit-core"
    machine "no-init${args}"
    set_up $args
    if grep -E '^(systemd|systemd-sysv|sysvinit-core|init)$' "$ROOT/installed" >&2; then
        fail "install-deps $args installed an init system"
    fi
done

# --- Without root or sudo: the lines printed for root name every package `make test` installs
# at once and, run as root, leave the Prosody they install shut, without systemd or with it;
# their stop line does not fail on a server that never started.
machine user
touch "$ROOT/no-systemd"
echo 1000 > "$ROOT/uid"
if PATH_FOR=$bin_nosudo install_deps --test; then fail "install-deps succeeded without root or sudo"; fi
[ "$(printed)" = "$(sort "$work/test-set")" ] \
    || fail "the lines printed for root do not name what make test installs: $(diff <(printed) <(sort "$work/test-set"))"
paste_as_root
prosody_shut "after the lines printed for root, Prosody"
machine user-systemd
echo 1000 > "$ROOT/uid"
PATH_FOR=$bin_nosudo install_deps --test || true
paste_as_root
prosody_shut "with systemd, after the lines printed for root, Prosody"
# Without Prosody among the missing packages, only the install lines are printed.
machine user-with-prosody prosody
echo 1000 > "$ROOT/uid"
PATH_FOR=$bin_nosudo install_deps --test || true
if grep -E '^    .*(prosody|policy-rc)' "$ROOT/out" >&2; then fail "server steps printed though Prosody is present"; fi
# A run killed as it installed Prosody, met by a user without root: the lines finish the job.
machine user-after-kill
echo "kill prosody" > "$ROOT/fault"
install_deps --test || true
rm "$ROOT/fault"
echo 1000 > "$ROOT/uid"
PATH_FOR=$bin_nosudo install_deps --test || true
paste_as_root
prosody_shut "after a killed run and the lines printed for root, Prosody"

# --- A machine whose owner runs Prosody, missing everything else: both set-ups leave the
# server enabled and running, and none of the service tools is called about it.
for args in "" --test; do
    machine "own-server${args}" prosody
    echo "enabled running" > "$ROOT/services/prosody"
    set_up $args
    grep -q '^apt-get install' "$ROOT/calls" || fail "install-deps $args installed nothing"
    [ "$(cat "$ROOT/services/prosody")" = "enabled running" ] \
        || fail "install-deps $args left the owner's Prosody '$(cat "$ROOT/services/prosody")'"
    if grep -E '^(systemctl|update-rc.d|invoke-rc.d|service|prosodyctl) .*prosody|^prosodyctl' "$ROOT/calls" >&2; then
        fail "install-deps $args touched the owner's Prosody"
    fi
done

echo "set-up scripts: make run asks for $(wc -l < "$work/run-set") packages and no test tool; a held or running Prosody of the owner's is left alone; one the set-up installs never serves"
