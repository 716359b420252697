#!/usr/bin/env bash
# The Debian package as a distribution would review it: built by CPack from the optimized build,
# named parlorix_<version>_amd64.deb, carrying the program with its desktop files and manual page;
# a copyright file whose stanzas match the package's files, give the project's licence (the GPL,
# version 3 or later, as AppStream and LICENSE say) and name the licence of every bundled asset
# and every header-only library compiled in; a hardened program without RUNPATH that answers
# --help and --version without a display; dependencies on exactly the QML modules the program's
# screens load, the certificates and the icon theme, each once; a manual page that breaks no
# name; no error or warning from lintian; the same bytes when built again.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package() { # package OUT_DIR: the .deb CPack makes there
    mkdir -p "$1"
    (cd "$build" && cpack -G DEB -B "$1" >"$1/cpack.log" 2>&1) || { cat "$1/cpack.log" >&2; fail "cpack"; }
    [ -f "$1/parlorix_${version}_amd64.deb" ] || { ls "$1" >&2; fail "no parlorix_${version}_amd64.deb"; }
}
package "$work/first"
deb=$work/first/parlorix_${version}_amd64.deb

# --- Contents
dpkg-deb -c "$deb" > "$work/contents"
for path in ./usr/games/parlorix \
            ./usr/share/applications/org.parlorix.Parlorix.desktop \
            ./usr/share/metainfo/org.parlorix.Parlorix.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.parlorix.Parlorix.svg \
            ./usr/share/icons/hicolor/256x256/apps/org.parlorix.Parlorix.png \
            ./usr/share/man/man6/parlorix.6.gz \
            ./usr/share/doc/parlorix/copyright \
            ./usr/share/doc/parlorix/changelog.gz; do
    grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
# Nothing of the tests, benchmarks or build helpers.
if grep -E 'test_|bench_|render_icon' "$work/contents" >&2; then fail "stray files in the package"; fi
root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) > "$work/files"

# --- Copyright: every Files pattern matches a file of the package; every licence it names has
# its text; each bundled asset's licence (assets/**/*-LICENSE.txt, in Debian's format) is named,
# with its copyright holders, in the stanza of the program that carries the asset, and a licence
# Debian keeps no copy of is there in full.
copyright=$root/usr/share/doc/parlorix/copyright
# paragraphs FILE: one line per paragraph, fields joined by \x1f, continuation lines by \x1e.
paragraphs() {
    awk 'BEGIN { RS = ""; FS = "\n" }
         { out = ""
           for (i = 1; i <= NF; i++) out = out (i == 1 ? "" : ($i ~ /^[ \t]/ ? "\x1e" : "\x1f")) $i
           print out }' "$1"
}
field() { # field NAME PARAGRAPH: the field's value, continuation lines joined by newlines
    tr '\037' '\n' <<<"$2" | sed -n "s/^$1: *//p" | tr '\036' '\n' | sed 's/^ *//'
}
licences_of() { tr -s ' ' '\n' <<<"$1" | grep -vxE 'and|or|' || true; }
patterns_of() { field Files "$1" | tr -s ' \t' '\n\n' | grep -v '^$' || true; } # unexpanded globs
stanza_of() { # stanza_of PATH: the last Files paragraph matching PATH (it governs the file)
    local found=""
    while IFS= read -r p; do
        while IFS= read -r pattern; do
            # shellcheck disable=SC2053  # the pattern is a glob, '*' crossing folders
            if [[ $1 == $pattern ]]; then found=$p; fi
        done < <(patterns_of "$p")
    done < <(paragraphs "$copyright")
    printf '%s' "$found"
}
paragraphs "$copyright" > "$work/paragraphs"
head -1 "$work/paragraphs" | tr '\037' '\n' | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in Debian's machine-readable format"
declare -A licence_text=()
while IFS= read -r p; do
    name=$(field License "$p" | head -1)
    text=$(field License "$p" | tail -n +2)
    [ -n "$name" ] && [ -n "$text" ] && licence_text[$name]=$text
done < "$work/paragraphs"
while IFS= read -r p; do
    [ -n "$(patterns_of "$p")" ] || continue
    while IFS= read -r pattern; do
        matched=
        while IFS= read -r f; do
            # shellcheck disable=SC2053
            if [[ $f == $pattern ]]; then matched=1; break; fi
        done < "$work/files"
        [ -n "$matched" ] || fail "copyright: 'Files: $pattern' matches no file of the package"
    done < <(patterns_of "$p")
    for licence in $(licences_of "$(field License "$p" | head -1)"); do
        [ -n "${licence_text[$licence]:-}" ] || fail "copyright: no text for licence $licence"
    done
done < "$work/paragraphs"
program_stanza=$(stanza_of usr/games/parlorix)
[ -n "$program_stanza" ] || fail "copyright: no stanza covers usr/games/parlorix"
program_licences=$(licences_of "$(field License "$program_stanza" | head -1)")
program_holders=$(field Copyright "$program_stanza")
assets=0
while IFS= read -r asset_licence; do
    prefix=$(basename "$asset_licence" -LICENSE.txt)
    # The files the licence covers: its siblings named after it, built into the program's
    # resources (the resource lists in the build name them).
    for asset in "$(dirname "$asset_licence")/$prefix"[-.]*; do
        [ "$asset" != "$asset_licence" ] || continue
        name=$(basename "$asset")
        grep -rqF "/$name<" "$build/src" --include='*.qrc' || fail "$name is not in the program's resources"
        assets=$((assets + 1))
        # The licence's stanza governing the file (the last whose pattern matches its name),
        # leaving out the stanzas of the licence's Debian packaging.
        governing=
        while IFS= read -r p; do
            while IFS= read -r pattern; do
                # shellcheck disable=SC2053
                if [[ $pattern != debian/* && $name == ${pattern##*/} ]]; then governing=$p; fi
            done < <(patterns_of "$p")
        done < <(paragraphs "$asset_licence")
        [ -n "$governing" ] || fail "$asset_licence has no stanza for $name"
        licence=$(field License "$governing" | head -1)
        grep -qxF "$licence" <<<"$program_licences" \
            || fail "copyright: the program carries $name but its stanza lacks $licence"
        while IFS= read -r holder; do
            grep -qF "$holder" <<<"$program_holders" || fail "copyright: $name's holder '$holder' is missing"
        done < <(field Copyright "$governing")
        if [ ! -e "/usr/share/common-licenses/$licence" ]; then
            own=$(paragraphs "$asset_licence" | while IFS= read -r q; do
                      [ "$(field License "$q" | head -1)" != "$licence" ] || field License "$q" | tail -n +2
                  done)
            [ -n "$own" ] && [ "$own" = "${licence_text[$licence]:-}" ] \
                || fail "copyright: the full text of $licence (from $asset_licence) is not there"
        fi
    done
done < <(find "$source/assets" -name '*-LICENSE.txt' | sort)
[ "$assets" -gt 0 ] || fail "no asset licence found under $source/assets"

# The project's licence: the GPL, version 3 or later, for every file of the package (Files: *)
# and for the program; software centres read the same from AppStream; LICENSE at the sources'
# root is the text Debian keeps in common-licenses.
project_licence=GPL-3+
while IFS= read -r p; do
    [ "$(patterns_of "$p")" = "*" ] && all_stanza=$p
done < "$work/paragraphs"
[ "$(field License "${all_stanza:-}" | head -1)" = "$project_licence" ] \
    || fail "copyright: the package's files are not under $project_licence"
grep -qxF "$project_licence" <<<"$program_licences" || fail "copyright: the program is not under $project_licence"
spdx() { case $1 in *+) echo "${1%+}.0-or-later" ;; Expat) echo MIT ;; *) echo "$1" ;; esac; }
metainfo=$root/usr/share/metainfo/org.parlorix.Parlorix.metainfo.xml
appstream_licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
[ "$appstream_licence" = "$(spdx "$project_licence")" ] \
    || fail "AppStream says '$appstream_licence', the copyright file $project_licence"
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL, version 3"

# Header-only libraries compiled into the program (their headers, from the build's dependency
# log, in a Debian package with no shared library): the stanza of each header in the library's
# own copyright file gives a licence and holders the program's stanza names. The kernel's
# headers only declare the system calls (the Linux syscall note).
objects=$(cd "$build" && ninja -t commands parlorix | grep -oE ' -o [^ ]+\.o( |$)' | awk '{print $2}')
[ -n "$objects" ] || fail "no object files of the program in the build"
# shellcheck disable=SC2086  # one argument per object file
(cd "$build" && ninja -t deps $objects) | awk '$1 ~ "^/usr/include/" { print $1 }' | sort -u > "$work/headers"
[ -s "$work/headers" ] || fail "the build's dependency log lists no system header"
# "package[:arch]: path", as "package<TAB>path"
xargs dpkg -S < "$work/headers" 2>/dev/null | sed -E 's/^([^:]+)(:[a-z0-9]+)?: /\1\t/' | sort -u \
    > "$work/header-packages" || true
header_only=0
while IFS= read -r pkg; do
    [ "$pkg" != linux-libc-dev ] || continue
    # grep reads the whole list: with -q it would stop at the first match, and dpkg, cut off
    # while still writing a long list, would fail the pipeline (pipefail) as if none matched.
    if dpkg -L "$pkg" | grep -E '\.so(\.[0-9]+)*$' > /dev/null; then continue; fi
    header_only=$((header_only + 1))
    theirs=/usr/share/doc/$pkg/copyright
    paragraphs "$theirs" > "$work/theirs"
    while IFS= read -r header; do
        governing=
        while IFS= read -r p; do
            while IFS= read -r pattern; do
                # shellcheck disable=SC2053
                if [[ $pattern != debian/* && $header == */$pattern ]]; then governing=$p; fi
            done < <(patterns_of "$p")
        done < "$work/theirs"
        [ -n "$governing" ] || fail "$theirs has no stanza for $header"
        for licence in $(licences_of "$(field License "$governing" | head -1)"); do
            grep -qxF "$licence" <<<"$program_licences" \
                || fail "copyright: the program is compiled with $header ($pkg) but its stanza lacks $licence"
        done
        while IFS= read -r holder; do
            grep -qF "$holder" <<<"$program_holders" \
                || fail "copyright: $header ($pkg) is compiled in, but its holder '$holder' is missing"
        done < <(field Copyright "$governing")
    done < <(awk -F'\t' -v pkg="$pkg" '$1 == pkg { print $2 }' "$work/header-packages")
done < <(cut -f1 "$work/header-packages" | sort -u)
[ "$header_only" -gt 0 ] || fail "no header-only library found (the JSON library is one)"

# --- Hardening: what dpkg-buildflags asks for (hardening=+all), and no RUNPATH.
program=$root/usr/games/parlorix
readelf -h "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
readelf -d "$program" > "$work/dynamic"
grep -qE 'FLAGS_1.*\bPIE\b' "$work/dynamic" || fail "the program is not a PIE"
grep -qE '\(FLAGS\).*\bBIND_NOW\b' "$work/dynamic" || fail "the program lacks BIND_NOW"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program lacks RELRO"
if grep -E 'RUNPATH|RPATH' "$work/dynamic" >&2; then fail "the program carries a run path"; fi
readelf --dyn-syms -W "$program" > "$work/symbols"
grep -qw '__stack_chk_fail' "$work/symbols" || fail "the program lacks the stack protector"
grep -qE '__[a-z0-9_]+_chk(@|\b)' "$work/symbols" || fail "the program lacks fortified C library calls"

# --- Depends: exactly the QML modules the program's screens import and those these modules
# import in turn (their qmldir files), as the packages that hold them; the rest from the binary.
qml_root=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/qml")
mapfile -t direct < <(grep -rhoE '^\s*import\s+Qt[A-Za-z0-9.]*' "$source/src" --include='*.qml' \
                      | awk '{print $2}' | sort -u)
[ ${#direct[@]} -gt 0 ] || fail "no QML import found under $source/src"
declare -A seen=()
queue=("${direct[@]}")
while [ ${#queue[@]} -gt 0 ]; do
    module=${queue[0]}
    queue=("${queue[@]:1}")
    [ -z "${seen[$module]:-}" ] || continue
    seen[$module]=1
    qmldir=$qml_root/${module//.//}/qmldir
    if [ ! -f "$qmldir" ]; then
        # A module another module names may be built into Qt (QtQml.Models); one the program's
        # own screens name must be installed.
        printf '%s\n' "${direct[@]}" | grep -qxF "$module" && fail "QML module $module is not installed"
        continue
    fi
    echo "$qmldir" >> "$work/qmldirs"
    while read -r next; do queue+=("$next"); done < <(awk '$1 == "import" || $1 == "depends" { print $2 }
                                                       $1 == "default" && $2 == "import" { print $3 }' "$qmldir")
done
xargs dpkg -S < "$work/qmldirs" | cut -d: -f1 | sort -u > "$work/qml-needed"
depends=$(dpkg-deb -f "$deb" Depends)
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep '^qml6-' | sort -u > "$work/qml-depends" || true
diff -u "$work/qml-needed" "$work/qml-depends" >&2 \
    || fail "Depends' QML modules (+) differ from those the program loads (-)"
grep -q qml6-module-qtqml-workerscript "$work/qml-depends" || fail "WorkerScript is loaded with QtQml"
for dep in libqt6core6 libqt6quick6 libqt6network6 libavahi-client3 libgloox qt6-qpa-plugins libqt6svg6 \
           ca-certificates hicolor-icon-theme; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
repeated=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | sort | uniq -d)
[ -z "$repeated" ] || fail "Depends names $repeated more than once: $depends"
if grep -q xdg-utils <<<"$depends"; then fail "xdg-utils is a Depends: $depends"; fi
recommends=$(dpkg-deb -f "$deb" Recommends)
for dep in avahi-daemon gnome-keyring xdg-utils; do
    grep -q "$dep" <<<"$recommends" || fail "Recommends lacks $dep: $recommends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

# --- The command line without a display: the options and the version are printed, nothing of
# the player's is touched.
home=$work/home
mkdir -p "$home"
for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/config" \
              XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" "$program" "$option" 2>&1) \
        || fail "parlorix $option ended with $?: $out"
    case $option in
        --help) grep -q -- '--version' <<<"$out" && grep -q -- '-wqb.autostart' <<<"$out" \
                    || fail "parlorix --help prints: $out" ;;
        --version) grep -qx "Parlorix $version" <<<"$(head -1 <<<"$out")" \
                    || fail "parlorix --version prints: $out" ;;
    esac
done
[ -z "$(ls -A "$home")" ] || fail "parlorix --help or --version wrote $(ls -A "$home")"

# --- The manual page breaks neither the program's name nor a variable's across lines, at any
# width a terminal may have.
names() { # names WIDTH: the names in the page rendered that wide, one a line
    zcat "$root/usr/share/man/man6/parlorix.6.gz" | groff -man -Tutf8 -rLL="$1n" -P-cbou 2>/dev/null \
        | grep -oE '[Pp]arlorix|QSG_RHI_BACKEND|QT_QUICK_BACKEND' || true
}
unbroken=$(names 1000)
[ -n "$unbroken" ] || fail "the manual page names neither the program nor a variable"
for width in $(seq 30 120); do
    [ "$(names "$width")" = "$unbroken" ] || fail "the manual page, $width columns wide, breaks a name"
done

# --- lintian: neither errors nor warnings.
if ! command -v lintian >/dev/null; then fail "lintian is not installed (scripts/install-deps --test)"; fi
lintian --tag-display-limit 0 "$deb" > "$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -E '^[EW]: ' "$work/lintian" >/dev/null; then fail "lintian reports errors or warnings"; fi

# --- The same build packaged again: the same bytes.
package "$work/second"
first_sum=$(sha256sum < "$deb")
second_sum=$(sha256sum < "$work/second/parlorix_${version}_amd64.deb")
[ "$first_sum" = "$second_sum" ] || fail "a second package differs: $first_sum, then $second_sum"
echo "package $(basename "$deb"): contents, copyright, hardening, dependencies, lintian and checksum good"
