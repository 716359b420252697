#!/usr/bin/env bash
# The set-up scripts as a player's machine meets them, run in a throwaway folder against
# stand-ins for apt-get, dpkg-query, systemctl and the init-script tools: `make run` asks only
# for what building and running the program needs (no test tool); `make test` asks for the test
# tools too; a Prosody the machine had before stays enabled and running, and one the script
# installs itself is stopped and disabled.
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
for tool in bash env dirname grep cat sed mkdir touch tr; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
stand_in() { # stand_in NAME BODY: a command that logs its call to $ROOT/calls, then runs BODY
    printf '#!%s\necho "%s $*" >> "$ROOT/calls"\n%s\n' "$(command -v bash)" "$1" "$2" > "$bin/$1"
    chmod +x "$bin/$1"
}
# The machine's state: $ROOT/installed (one package a line), $ROOT/services/<name> ("enabled
# running" and the like).
stand_in dpkg-query 'pkg=${!#}; if grep -qx "$pkg" "$ROOT/installed"; then echo -n "install ok installed"; else echo "dpkg-query: no packages found matching $pkg" >&2; exit 1; fi'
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
stand_in systemctl "$(service_set)"'
case "$1 $2" in
    "disable --now") set_state "$3" disable; set_state "$3" stop ;;
    "disable "*) set_state "$2" disable ;;
    "stop "*) set_state "$2" stop ;;
esac'
stand_in update-rc.d "$(service_set)"'
[ "$2" = disable ] && set_state "$1" disable; exit 0'
stand_in invoke-rc.d "$(service_set)"'
[ "$2" = stop ] && set_state "$1" stop; exit 0'
stand_in service "$(service_set)"'
[ "$2" = stop ] && set_state "$1" stop; exit 0'
stand_in id 'echo 0'
stand_in sudo '"$@"'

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
[ "$(cat "$ROOT/services/prosody")" = "disabled stopped" ] \
    || fail "the Prosody make test installed is '$(cat "$ROOT/services/prosody")'"

# --- A machine whose owner runs Prosody, missing everything else: both set-ups leave the
# server enabled and running, and none of the service tools is called about it.
for args in "" --test; do
    machine "own-server${args}" prosody
    echo "enabled running" > "$ROOT/services/prosody"
    set_up $args
    grep -q '^apt-get install' "$ROOT/calls" || fail "install-deps $args installed nothing"
    [ "$(cat "$ROOT/services/prosody")" = "enabled running" ] \
        || fail "install-deps $args left the owner's Prosody '$(cat "$ROOT/services/prosody")'"
    if grep -E '^(systemctl|update-rc.d|invoke-rc.d|service) .*prosody' "$ROOT/calls" >&2; then
        fail "install-deps $args touched the owner's Prosody"
    fi
done

echo "set-up scripts: make run asks for $(wc -l < "$work/run-set") packages and no test tool; an owner's Prosody is left alone"
