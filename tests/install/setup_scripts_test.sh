#!/usr/bin/env bash
# The set-up scripts as a player's machine meets them, run in a throwaway folder against
# stand-ins for apt-get, dpkg-query, systemctl and the init-script tools: `make run` asks only
# for what building and running the program needs (no test tool); `make test` asks for the test
# tools too; a Prosody the machine had before stays enabled and running, and one the script
# installs itself is stopped and disabled, with systemd or without it; without root or sudo, the
# lines printed for root do the same.
# The stand-ins are the only commands on PATH besides a few plain text tools, so nothing here
# can reach the real package database or services.
# Usage: setup_scripts_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The install-deps lines the Makefile runs for `make run` and for `make test`.
deps_line() { make -n -C "$source" "$1" 2>/dev/null | grep -E '(^|/)install-deps( |$)' | sort -u; }
run_line=$(deps_line run)
test_lines=$(deps_line test)
[ "$run_line" = "scripts/install-deps" ] || fail "make run sets up with '$run_line'"
grep -qx 'scripts/install-deps --test' <<<"$test_lines" || fail "make test sets up with '$test_lines'"

# Tools only a developer needs: none is asked for by `make run`, every one by `make test`.
test_tools=(prosody clang-14 libfuzzer-14-dev libgtest-dev libgmock-dev libbenchmark-dev lintian
            xvfb imagemagick desktop-file-utils appstream)

bin=$work/bin
mkdir -p "$bin"
for tool in bash env dirname grep cat sed mkdir touch tr ln; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
stand_in() { # stand_in NAME BODY: a command that logs its call to $ROOT/calls, then runs BODY
    printf '#!%s\necho "%s $*" >> "$ROOT/calls"\n%s\n' "$(command -v bash)" "$1" "$2" > "$bin/$1"
    chmod +x "$bin/$1"
}
# The machine's state: $ROOT/installed (one package a line), $ROOT/services/<name> ("enabled
# running" and the like).
# As dpkg-query -W -f '${Package} ${Status}\n' NAME...: a line for each installed NAME, the
# others named on standard error and exit status 1.
stand_in dpkg-query 'status=0; declare -A installed=()
while read -r pkg; do [ -z "$pkg" ] || installed[$pkg]=1; done < "$ROOT/installed"
for pkg in "$@"; do case $pkg in -*) continue ;; esac
    if [ -n "${installed[$pkg]:-}" ]; then echo "$pkg install ok installed"
    else echo "dpkg-query: no packages found matching $pkg" >&2; status=1; fi
done; exit $status'
# Installing Prosody enables and starts its service, as Debian's package does.
stand_in apt-get '[ "$1" = install ] || exit 0
for arg in "$@"; do case $arg in install|-*) ;; *) echo "$arg" >> "$ROOT/installed"
    if [ "$arg" = prosody ]; then echo "enabled running" > "$ROOT/services/prosody"; fi ;; esac; done'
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
# prosodyctl signals the process of the pid file ($ROOT/stubborn: one that does not end).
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
# set_up ARGS...: the set-up script, on the machine, with nothing but the stand-ins.
set_up() {
    env -i PATH="$bin" ROOT="$ROOT" HOME="$ROOT" bash "$source/scripts/install-deps" "$@" \
        > "$ROOT/out" 2>&1 || { cat "$ROOT/out" >&2; fail "install-deps $* failed on $ROOT"; }
}
prosody_is() { # prosody_is STATE WHAT: fails unless the machine's Prosody is in STATE
    [ "$(cat "$ROOT/services/prosody")" = "$1" ] || fail "$2 '$(cat "$ROOT/services/prosody")'"
}
asked_for() { sed -n 's/^apt-get install //p' "$ROOT/calls" | tr ' ' '\n' | grep -v '^-'; }

# --- A player's empty machine: `make run` asks for what the program needs, and no test tool.
machine player
set_up ${run_line#scripts/install-deps}
asked_for > "$work/run-set"
[ -s "$work/run-set" ] || fail "make run installed nothing on an empty machine"
for tool in "${test_tools[@]}"; do
    if grep -qx "$tool" "$work/run-set"; then fail "make run installs the test tool $tool"; fi
done
for needed in cmake qt6-declarative-dev libgloox-dev ca-certificates; do
    grep -qx "$needed" "$work/run-set" || fail "make run does not install $needed"
done
[ "$(sort "$work/run-set" | uniq -d)" = "" ] || fail "packages asked for twice: $(sort "$work/run-set" | uniq -d)"
# Again: everything is there, so nothing is asked of apt.
: > "$ROOT/calls"
set_up
if grep -q '^apt-get' "$ROOT/calls"; then fail "a second make run called apt-get again"; fi

# --- A developer's empty machine: `make test` asks for the test tools as well, and stops the
# Prosody it has just installed (it would serve the network on port 5222).
machine developer
set_up --test
asked_for > "$work/test-set"
for tool in "${test_tools[@]}"; do
    grep -qx "$tool" "$work/test-set" || fail "make test does not install $tool"
done
while read -r p; do
    grep -qx "$p" "$work/test-set" || fail "make test does not install $p, which make run does"
done < "$work/run-set"
prosody_is "disabled stopped" "the Prosody make test installed is"

# --- The same without systemd: the init script stops nothing, yet the server is stopped.
machine sysv
touch "$ROOT/no-systemd"
set_up --test
prosody_is "disabled stopped" "without systemd, the Prosody make test installed is"
# A server that does not stop is reported, and the set-up fails rather than leave it serving.
machine stubborn
touch "$ROOT/no-systemd" "$ROOT/stubborn"
if env -i PATH="$bin" ROOT="$ROOT" HOME="$ROOT" bash "$source/scripts/install-deps" --test > "$ROOT/out" 2>&1; then
    fail "install-deps succeeded though the Prosody it installed is still running"
fi
grep -q "port 5222" "$ROOT/out" || fail "a Prosody left running is not reported: $(cat "$ROOT/out")"

# --- Without root or sudo: the lines printed for root install the packages and, run as root on
# a machine without systemd, leave the Prosody they install stopped and disabled.
machine user
touch "$ROOT/no-systemd"
echo 1000 > "$ROOT/uid"
if env -i PATH="$bin_nosudo" ROOT="$ROOT" HOME="$ROOT" bash "$source/scripts/install-deps" --test > "$ROOT/out" 2>&1; then
    fail "install-deps succeeded without root or sudo"
fi
sed -n 's/^    //p' "$ROOT/out" > "$ROOT/as-root"
grep -q '^apt-get update && apt-get install .* prosody' "$ROOT/as-root" || fail "no install line: $(cat "$ROOT/out")"
rm "$ROOT/uid"
env -i PATH="$bin" ROOT="$ROOT" HOME="$ROOT" bash -e "$ROOT/as-root" 2> "$ROOT/err" \
    || fail "the lines printed for root failed: $(cat "$ROOT/err")"
prosody_is "disabled stopped" "after the lines printed for root, Prosody is"
# Without Prosody among the missing packages, only the install line is printed.
machine user-with-prosody prosody
echo 1000 > "$ROOT/uid"
env -i PATH="$bin_nosudo" ROOT="$ROOT" HOME="$ROOT" bash "$source/scripts/install-deps" --test > "$ROOT/out" 2>&1 || true
[ "$(grep -c '^    ' "$ROOT/out")" = 1 ] || fail "lines printed when Prosody is present: $(cat "$ROOT/out")"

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

echo "set-up scripts: make run asks for $(wc -l < "$work/run-set") packages and no test tool; an owner's Prosody is left alone"
