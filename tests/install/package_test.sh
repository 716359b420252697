#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, named parlorix_<version>_amd64.deb,
# carrying the program with its desktop files, with dependencies computed from the binary plus
# what it loads at run time, and no error from lintian.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/parlorix_${version}_amd64.deb
[ -f "$deb" ] || { ls "$work" >&2; fail "no $deb"; }

dpkg-deb -c "$deb" > "$work/contents"
for path in ./usr/games/parlorix \
            ./usr/share/applications/org.parlorix.Parlorix.desktop \
            ./usr/share/metainfo/org.parlorix.Parlorix.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.parlorix.Parlorix.svg \
            ./usr/share/icons/hicolor/256x256/apps/org.parlorix.Parlorix.png \
            ./usr/share/doc/parlorix/copyright \
            ./usr/share/doc/parlorix/changelog.gz; do
    grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
# Nothing of the tests, benchmarks or build helpers.
if grep -E 'test_|bench_|render_icon' "$work/contents" >&2; then fail "stray files in the package"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6core6 libqt6quick6 libqt6network6 libavahi-client3 libgloox \
           qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q avahi-daemon <<<"$recommends" || fail "Recommends lacks avahi-daemon"
grep -q gnome-keyring <<<"$recommends" || fail "Recommends lacks a keyring"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

if command -v lintian >/dev/null; then
    lintian --no-tag-display-limit "$deb" > "$work/lintian" 2>&1 || true
    cat "$work/lintian"
    if grep -E '^E: ' "$work/lintian" >/dev/null; then fail "lintian reports errors"; fi
fi
echo "package $(basename "$deb"): contents, dependencies and lintian good"
