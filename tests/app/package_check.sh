#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what a technician's machine would get:
# the programs, the desktop files and the manual pages, owned by root, and the Qt libraries the
# programs need among its dependencies; lintian finds no error in it.
# Usage: package_check.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3

# dpkg-shlibdeps (dpkg-dev), file and lintian come from scripts/bootstrap on a fresh machine.
"$source_dir/scripts/bootstrap" test

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
deb="$out/quorvex-setup_${version}_$(dpkg --print-architecture).deb"

source "$(dirname "$0")/checks.sh"
check "the package is named after its version and architecture" test -s "$deb"
[ -s "$deb" ] || exit 1

contents=$(dpkg-deb -c "$deb")
files=$(awk '{print $6}' <<<"$contents" | grep -v '/$')
holds() { grep -qx -e "./$1" <<<"$files"; }
id=org.quorvex.Setup
for program in quorvex-setup quorvex quorvex-sim; do
    check "usr/bin/$program" holds "usr/bin/$program"
    check "man page $program.1, compressed" holds "usr/share/man/man1/$program.1.gz"
done
check "the sheet module quorvex loads" bash -c 'grep -qE "^\./usr/lib/(.*/)?quorvex/quorvex-sheet\.so$" <<<"$1"' _ "$files"
check "desktop entry" holds "usr/share/applications/$id.desktop"
check "icon" holds "usr/share/icons/hicolor/scalable/apps/$id.svg"
check "AppStream metadata" holds "usr/share/metainfo/$id.metainfo.xml"
check "copyright and changelog" bash -c \
    'grep -qx ./usr/share/doc/quorvex-setup/copyright <<<"$1" &&
     grep -qx ./usr/share/doc/quorvex-setup/changelog.gz <<<"$1"' _ "$files"
check "no other program (tests, benchmarks)" \
    test "$(grep -c '^./usr/bin/' <<<"$files")" = 3
check "everything owned by root" bash -c '! grep -v " root/root " <<<"$1"' _ "$contents"
check "programs are stripped" bash -c \
    'dpkg-deb -x "$1" "$2/root" && ! file "$2"/root/usr/bin/* | grep -q "not stripped"' _ "$deb" "$out"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: quorvex-setup" test "$(field Package)" = quorvex-setup
check "Version: $version" test "$(field Version)" = "$version"
check "Architecture: $(dpkg --print-architecture)" \
    test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends=$(field Depends)
# Found in the programs by dpkg-shlibdeps, and the plugins and libraries they load at run time.
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libqt6keychain1 libc6 libqt6sql6 \
    qt6-qpa-plugins libqt6sql6-sqlite libxlsxwriter4; do
    check "Depends names $library" grep -qE "(^|, )$library( |,|$)" <<<"$depends"
done
check "a summary and a description" test "$(field Description | wc -l)" -gt 3

if command -v lintian >/dev/null; then
    check "lintian finds no error" lintian --fail-on error --allow-root "$deb"
fi

[ "$failed" = 0 ] && echo "The package holds what it must."
exit "$failed"
